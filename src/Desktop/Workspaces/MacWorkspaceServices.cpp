#include "Desktop/Workspaces/MacWorkspaceServices.h"

#include "Models/ModelContext.h"
#include "Platform/Clock.h"

MacWorkspaceServices::MacWorkspaceServices(Clock *clock, const TindrelTaskOperations *operations,
                                           const TindrelTaskPersistence *persistence, std::function<Calendar()> calendar,
                                           NotificationCenter *center, QObject *parent)
    : QObject(parent), m_clock(clock), m_operations(operations), m_persistence(persistence),
      m_calendar(std::move(calendar)), m_center(center)
{
}

QObject *MacWorkspaceServices::contextObject() const { return m_context; }

void MacWorkspaceServices::setContext(ModelContext *context)
{
    if (context == m_context)
        return;
    m_context = context;
    Q_EMIT contextChanged();
}
