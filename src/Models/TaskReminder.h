#pragma once

#include "Platform/Calendar.h"
#include "Platform/Date.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

class TindrelTask;

/** When a reminder fires: relative to the deadline's day, or at a fixed moment. */
class TaskReminderTiming
{
public:
    /** Declaration order fixes the hashing discriminators 0…3. */
    enum Kind { daysBefore, atDeadline, custom, daysAfter };

    [[nodiscard]] static TaskReminderTiming makeDaysBefore(qint64 days) { return TaskReminderTiming(daysBefore, days, {}); }
    [[nodiscard]] static TaskReminderTiming makeAtDeadline() { return TaskReminderTiming(atDeadline, 0, {}); }
    [[nodiscard]] static TaskReminderTiming makeCustom(Date date) { return TaskReminderTiming(custom, 0, date); }
    [[nodiscard]] static TaskReminderTiming makeDaysAfter(qint64 days) { return TaskReminderTiming(daysAfter, days, {}); }

    [[nodiscard]] Kind kind() const { return m_kind; }
    /** The day count of daysBefore and daysAfter; 0 otherwise. */
    [[nodiscard]] qint64 days() const { return m_days; }
    /** The moment of a custom timing; the reference date otherwise. */
    [[nodiscard]] Date date() const { return m_date; }

    /** Localised title ("On Due Date", "Custom Time", or the days-before/after format). */
    [[nodiscard]] QString title() const;

    /** {"daysBefore":{"_0":n}}, {"atDeadline":{}}, {"custom":{"_0":t}}, {"daysAfter":{"_0":n}}. */
    [[nodiscard]] QJsonObject toJson() const;
    /** Unknown keys are ignored; not exactly one case name, or a bad payload, fails with a message. */
    [[nodiscard]] static std::optional<TaskReminderTiming> fromJson(const QJsonObject &object, QString *error = nullptr);

    friend bool operator==(const TaskReminderTiming &, const TaskReminderTiming &) = default;

private:
    TaskReminderTiming(Kind kind, qint64 days, Date date) : m_kind(kind), m_days(days), m_date(date) {}

    Kind m_kind;
    qint64 m_days;
    Date m_date;
};

size_t qHash(const TaskReminderTiming &timing, size_t seed = 0);

/** One reminder of a task. */
struct TaskReminder
{
    QUuid id = QUuid::createUuid();
    TaskReminderTiming timing = TaskReminderTiming::makeAtDeadline();
    qint64 hour = 9;
    qint64 minute = 0;

    /** True for every timing but custom. */
    [[nodiscard]] bool isRelativeToDeadline() const { return timing.kind() != TaskReminderTiming::custom; }
    /** When the reminder fires, or nothing (no deadline for a relative timing, out-of-range values). */
    [[nodiscard]] std::optional<Date> fireDate(std::optional<Date> deadline, const Calendar &calendar) const;
    /** Text identifying timing and time, e.g. "before:3:9:0"; custom keys carry the Unix minute. */
    [[nodiscard]] QString configurationKey() const;
    /** The first reminder of each configuration key, in the given order. */
    [[nodiscard]] static QList<TaskReminder> deduplicated(const QList<TaskReminder> &reminders);

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<TaskReminder> fromJson(const QJsonObject &object, QString *error = nullptr);
    /** Compact JSON array; nothing when a value cannot be encoded (a non-finite custom date). */
    [[nodiscard]] static std::optional<QByteArray> encodeList(const QList<TaskReminder> &reminders);
    /** Nothing when the bytes or any element do not decode. */
    [[nodiscard]] static std::optional<QList<TaskReminder>> decodeList(const QByteArray &json);

    friend bool operator==(const TaskReminder &, const TaskReminder &) = default;
};

size_t qHash(const TaskReminder &reminder, size_t seed = 0);

/** A value copy of a task from which the reminder scheduler works. */
struct TaskReminderTaskSnapshot
{
    QUuid id;
    QString title;
    QString subject;
    std::optional<Date> deadline;
    bool hasDeadline = false;
    /** Completed, archived or deleted: the scheduler treats the task as gone. */
    bool isCompleted = false;
    QList<TaskReminder> reminders;

    [[nodiscard]] static TaskReminderTaskSnapshot fromTask(const TindrelTask &task);

    friend bool operator==(const TaskReminderTaskSnapshot &, const TaskReminderTaskSnapshot &) = default;
};
