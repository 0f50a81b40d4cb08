#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

class NotificationCenter;

/** What the school-connection sheet is asked to do: connect, or sync with a connection and mode. */
struct ManageBacFlow
{
    enum class Kind { connect, sync };
    Kind kind = Kind::connect;
    /** The sync mode's raw value; empty for connect. */
    QString mode;
    /** One value per request, so a new request replaces a shown sheet. */
    QUuid id = QUuid::createUuid();

    friend bool operator==(const ManageBacFlow &, const ManageBacFlow &) = default;
};

/**
 * The single pending requests other windows leave for the main window: a task to open and a
 * school sync to show. Each request replaces the earlier one, then posts its notification.
 */
class MacRoutes : public QObject
{
    Q_OBJECT

public:
    explicit MacRoutes(NotificationCenter *center, QObject *parent = nullptr);

    /** Stores the task and posts "tindrel.open-task". */
    void requestTask(const QUuid &taskID);
    /** Returns the pending task and clears it. */
    [[nodiscard]] std::optional<QUuid> takePendingTask();

    /** Stores the flow and posts "tindrel.open-sync". */
    void requestSync(const ManageBacFlow &flow);
    [[nodiscard]] const std::optional<ManageBacFlow> &pendingSync() const { return m_pendingSync; }
    void clearPendingSync() { m_pendingSync.reset(); }

private:
    NotificationCenter *m_center;
    std::optional<QUuid> m_pendingTask;
    std::optional<ManageBacFlow> m_pendingSync;
};
