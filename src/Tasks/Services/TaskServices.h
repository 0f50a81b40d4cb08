#pragma once

#include "Platform/Calendar.h"
#include "Platform/Result.h"
#include "Tasks/Services/TaskSchoolConnection.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <functional>
#include <optional>
#include <utility>

class CalendarSource;
class Clock;
class DataWorkspace;
class ModelContext;
class NotificationCenter;
class RecurringTaskEngine;
class SmartPriorityMarking;
class TaskReminderScheduler;
class TindrelStore;
class TindrelTaskOperations;
class TindrelTaskPersistence;
class TypedDefaults;
struct ManageBacConnectionSnapshot;

/**
 * What every task screen works with, made once by the composition root and handed to the views as
 * the `TaskServices` singleton: the clock, the user's calendar, the task saves, operations and
 * series engine, the notification centre, the reminder scheduler, the record of hand-picked
 * priorities, the stored school connection and the user defaults. Owns none of them. It follows the data workspace
 * itself, so its main model context and app-wide store are there once the data opens.
 */
class TaskServices : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("Models/ModelContext.h")
    Q_MOC_INCLUDE("Platform/Clock.h")
    /** For views that hand them on to a section typed on them alone. */
    Q_PROPERTY(ModelContext *context READ context NOTIFY contextChanged)
    Q_PROPERTY(Clock *clock READ clock CONSTANT)

public:
    struct Parts
    {
        Clock *clock = nullptr;
        /** May be null: the system's calendar serves then. */
        CalendarSource *calendar = nullptr;
        const TindrelTaskPersistence *persistence = nullptr;
        /** May be null: deleting, restoring and switching the curriculum are unavailable then. */
        const TindrelTaskOperations *operations = nullptr;
        /** May be null: no series are laid out or extended then. */
        const RecurringTaskEngine *series = nullptr;
        /** May be null: nothing is posted then. */
        NotificationCenter *center = nullptr;
        /** May be null: no notifications in this process. */
        TaskReminderScheduler *scheduler = nullptr;
        /** May be null: no hand-picked priorities are recorded then. */
        SmartPriorityMarking *priority = nullptr;
        /** May be empty: no school connection is known then. */
        std::function<std::optional<TaskSchoolConnection>()> connection;
        /** The workspace whose main context and store the services follow; may be null (tests set them). */
        DataWorkspace *workspace = nullptr;
        /** The task-page address of a school task on a school host; may be empty: no page is readable then. */
        std::function<std::optional<QUrl>(const std::optional<QString> &address, const QString &schoolHost)> instructionPage;
        /**
         * Starts reading one task page's teacher instructions and returns the read, which answers once
         * through `done` (a text, nothing, or why it failed); deleting it cancels. May be empty.
         */
        std::function<QObject *(const QUrl &page, const QString &schoolHost,
                                std::function<void(Result<std::optional<QString>, QString>)> done)>
            readInstructions;
        /** May be null: task creation remembers no last choices and makes no task then. */
        TypedDefaults *defaults = nullptr;
        /**
         * The whole stored school connection, for the school's own pages, which reach their services
         * through this object too. The task floors hand it on without reading it. May be empty.
         */
        std::function<std::optional<ManageBacConnectionSnapshot>()> schoolRecord;
    };

    explicit TaskServices(Parts parts, QObject *parent = nullptr);
    ~TaskServices() override;

    /**
     * Points a view-model's `held` services at `next`, moving its hook on the data opening or
     * closing (`contextChanged`, which runs `onContextChanged`) along; false when `next` is the
     * one held, and nothing is done.
     */
    template <typename Receiver, typename Slot>
    static bool follow(QPointer<TaskServices> &held, TaskServices *next, Receiver *receiver, Slot onContextChanged)
    {
        if (held == next)
            return false;
        if (held)
            QObject::disconnect(held, nullptr, receiver, nullptr);
        held = next;
        if (next)
            QObject::connect(next, &TaskServices::contextChanged, receiver, std::move(onContextChanged));
        return true;
    }

    /** The main model context, once the data is open. */
    [[nodiscard]] ModelContext *context() const;
    /** The app-wide store, once the workspace exists. */
    [[nodiscard]] TindrelStore *store() const;
    /** Follows `context` and `store` instead of a workspace (tests). */
    void setContext(ModelContext *context, TindrelStore *store = nullptr);

    [[nodiscard]] Clock *clock() const { return m_parts.clock; }
    /** The user's calendar as it is now. */
    [[nodiscard]] Calendar calendar() const;
    [[nodiscard]] CalendarSource *calendarSource() const { return m_parts.calendar; }
    [[nodiscard]] const TindrelTaskPersistence *persistence() const { return m_parts.persistence; }
    [[nodiscard]] const TindrelTaskOperations *operations() const { return m_parts.operations; }
    [[nodiscard]] const RecurringTaskEngine *series() const { return m_parts.series; }
    [[nodiscard]] NotificationCenter *notificationCenter() const { return m_parts.center; }
    [[nodiscard]] TaskReminderScheduler *scheduler() const { return m_parts.scheduler; }
    [[nodiscard]] SmartPriorityMarking *priority() const { return m_parts.priority; }
    [[nodiscard]] TypedDefaults *defaults() const { return m_parts.defaults; }
    [[nodiscard]] std::optional<TaskSchoolConnection> connection() const;
    /** Call it only where the record's type is known, above the task floors. */
    [[nodiscard]] const auto &schoolRecord() const { return m_parts.schoolRecord; }
    [[nodiscard]] std::optional<QUrl> instructionPage(const std::optional<QString> &address, const QString &schoolHost) const
    {
        return m_parts.instructionPage ? m_parts.instructionPage(address, schoolHost) : std::nullopt;
    }
    [[nodiscard]] const auto &instructionReader() const { return m_parts.readInstructions; }

Q_SIGNALS:
    /** The main context or the store came or went. */
    void contextChanged();
    /** The user's time zone moved: figures built in the old one are stale. */
    void calendarChanged();

private:
    void followWorkspace();

    Parts m_parts;
    QPointer<ModelContext> m_context;
    QPointer<TindrelStore> m_store;
};
