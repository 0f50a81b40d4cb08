#include "Desktop/Window/MacWindowServices.h"

#include "Desktop/Window/MacBackgroundServices.h"
#include "Desktop/Window/MacMainWindowLifecycle.h"
#include "Intelligence/Priority/AIPriorityMode.h"

MacWindowServices::MacWindowServices(std::shared_ptr<TypedDefaults> defaults, MacMainWindowLifecycle *lifecycle,
                                     MacRoutes *routes, ProfileAvatarStorage *avatars, QObject *parent)
    : QObject(parent)
    , m_defaults(std::move(defaults))
    , m_lifecycle(lifecycle)
    , m_routes(routes)
    , m_avatars(avatars)
    , m_localModels(std::make_unique<MacLocalModelUpkeep>())
{
}

MacWindowServices::~MacWindowServices() = default;

void MacWindowServices::startLoops(std::function<void()> start) const
{
    if (m_loopStart)
        m_loopStart(std::move(start));
    else
        QMetaObject::invokeMethod(const_cast<MacWindowServices *>(this), std::move(start), Qt::QueuedConnection);
}

void MacWindowServices::setLocalModels(std::unique_ptr<MacLocalModelUpkeep> upkeep)
{
    m_localModels = std::move(upkeep);
}

void MacWindowServices::setPriorityScanning(std::unique_ptr<MacPriorityScanner> scanner, AIPriorityModeSetting *mode)
{
    m_priorityScanner = std::move(scanner);
    if (mode)
        connect(mode, &AIPriorityModeSetting::changed, this, &MacWindowServices::priorityScanKeyMayHaveChanged);
}

bool MacWindowServices::canPresentMainContent() const
{
    if (m_canPresent)
        return m_canPresent();
    return m_lifecycle && m_lifecycle->canPresentMainContent();
}

#include "moc_MacWindowServices.cpp"
