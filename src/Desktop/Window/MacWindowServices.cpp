#include "Desktop/Window/MacWindowServices.h"

#include "Desktop/Window/MacBackgroundServices.h"
#include "Desktop/Window/MacMainWindowLifecycle.h"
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
    , m_priorityScanner(std::make_unique<MacPriorityScanner>())
{
}

MacWindowServices::~MacWindowServices() = default;

void MacWindowServices::setLocalModels(std::unique_ptr<MacLocalModelUpkeep> upkeep)
{
    m_localModels = std::move(upkeep);
}

void MacWindowServices::setContext(ModelContext *context)
{
    if (m_context == context)
        return;
    m_context = context;
    Q_EMIT contextChanged();
}

bool MacWindowServices::canPresentMainContent() const
{
    if (m_canPresent)
        return m_canPresent();
    return m_lifecycle && m_lifecycle->canPresentMainContent();
}
