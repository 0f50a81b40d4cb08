#pragma once

#include "Models/ModelContext.h"
#include "Platform/Calendar.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

#include <functional>

class Clock;
class NotificationCenter;
class RecurringTaskEngine;
class TaskReminderScheduler;
class TindrelTaskPersistence;

/**
 * What the edit form and the academic-planning views work with, made once by the composition
 * root: the main model context (once the data opens), the clock and calendar, the task
 * persistence and its failure announcements, the series engine, the reminder scheduler and the
 * record of hand-picked priorities. Owns none of them.
 */
class TaskEditServices : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *context READ contextObject NOTIFY contextChanged)

public:
    struct Parts
    {
        Clock *clock = nullptr;
        std::function<Calendar()> calendar;
        const TindrelTaskPersistence *persistence = nullptr;
        const RecurringTaskEngine *series = nullptr;
        /** Where the persistence announces a failed save. */
        NotificationCenter *center = nullptr;
        /** May be null: no notifications in this process. */
        TaskReminderScheduler *scheduler = nullptr;
        /** May be empty while nothing needs hand-picked priorities recorded. */
        std::function<void(const QUuid &)> markManual;
    };

    explicit TaskEditServices(Parts parts, QObject *parent = nullptr);

    [[nodiscard]] ModelContext *context() const { return m_context; }
    [[nodiscard]] QObject *contextObject() const;
    void setContext(ModelContext *context);
    [[nodiscard]] const Parts &parts() const { return m_parts; }

    /** The instance the views use; set by the composition root (or a test) before any view exists. */
    static inline TaskEditServices *shared = nullptr;

Q_SIGNALS:
    void contextChanged();

private:
    Parts m_parts;
    QPointer<ModelContext> m_context;
};
