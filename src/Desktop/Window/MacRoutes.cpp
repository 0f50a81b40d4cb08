#include "Desktop/Window/MacRoutes.h"

#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"

MacRoutes::MacRoutes(NotificationCenter *center, QObject *parent)
    : QObject(parent)
    , m_center(center)
{
}

void MacRoutes::requestTask(const QUuid &taskID)
{
    m_pendingTask = taskID;
    m_center->post(NotificationNames::openTask);
}

std::optional<QUuid> MacRoutes::takePendingTask()
{
    return std::exchange(m_pendingTask, std::nullopt);
}

void MacRoutes::requestSync(const ManageBacFlow &flow)
{
    m_pendingSync = flow;
    m_center->post(NotificationNames::openSync);
}

#include "moc_MacRoutes.cpp"
