#pragma once

#include "Models/ModelContext.h"
#include "Platform/Calendar.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <optional>

class Clock;
struct ManageBacConnectionSnapshot;
class NotificationCenter;
class TindrelTaskOperations;
class TindrelTaskPersistence;

/**
 * What the task detail screen and its sections work with, made once by the composition root: the
 * clock, the user's calendar, the task saves and operations, the notification centre, the stored
 * school connection, and the main model context once the data is open. Owns none of them.
 */
class TaskDetailServices : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        Clock *clock = nullptr;
        std::function<Calendar()> calendar;
        const TindrelTaskPersistence *persistence = nullptr;
        /** May be null: deleting and restoring are then unavailable. */
        const TindrelTaskOperations *operations = nullptr;
        /** May be null: nothing is posted then. */
        NotificationCenter *center = nullptr;
        /** May be empty: no school connection is known then. */
        std::function<std::optional<ManageBacConnectionSnapshot>()> connection;
    };

    explicit TaskDetailServices(Parts parts, QObject *parent = nullptr);
    ~TaskDetailServices() override;

    /** The services the views of this run use; set by the composition root (or a test). */
    static inline TaskDetailServices *instance = nullptr;

    [[nodiscard]] ModelContext *context() const { return m_context; }
    void setContext(ModelContext *context);
    [[nodiscard]] Clock *clock() const { return m_parts.clock; }
    [[nodiscard]] Calendar calendar() const { return m_parts.calendar ? m_parts.calendar() : Calendar(); }
    [[nodiscard]] const TindrelTaskPersistence *persistence() const { return m_parts.persistence; }
    [[nodiscard]] const TindrelTaskOperations *operations() const { return m_parts.operations; }
    [[nodiscard]] NotificationCenter *notificationCenter() const { return m_parts.center; }
    [[nodiscard]] std::optional<ManageBacConnectionSnapshot> connection() const;

Q_SIGNALS:
    void contextChanged();

private:
    Parts m_parts;
    QPointer<ModelContext> m_context;
};
