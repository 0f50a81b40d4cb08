#include "Desktop/Window/MacWindowServices.h"

#include "Desktop/Window/MacBackgroundServices.h"
#include "Desktop/Window/MacMainWindowLifecycle.h"
#include "Intelligence/Priority/AIPriorityMode.h"
#include "Models/ModelContext.h"

MacWindowServices::MacWindowServices(NotificationCenter *center, std::shared_ptr<TypedDefaults> defaults,
                                     std::shared_ptr<Clock> clock, MacMainWindowLifecycle *lifecycle, MacRoutes *routes,
                                     MacTaskPersistence *persistence, ProfileAvatarStorage *avatars, QObject *parent)
    : QObject(parent)
    , m_center(center)
    , m_defaults(std::move(defaults))
    , m_clock(std::move(clock))
    , m_lifecycle(lifecycle)
    , m_routes(routes)
    , m_persistence(persistence)
    , m_avatars(avatars)
    , m_localModels(std::make_unique<MacLocalModelUpkeep>())
{
}

MacWindowServices::~MacWindowServices() = default;

void MacWindowServices::setContext(ModelContext *context)
{
    if (m_context == context)
        return;
    m_context = context;
    Q_EMIT contextChanged();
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
