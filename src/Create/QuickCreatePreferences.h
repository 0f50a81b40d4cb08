#pragma once

#include "Models/TaskReminder.h"
#include "Models/TaskType.h"

#include <QtCore/QList>
#include <QtCore/QString>

class TypedDefaults;

/**
 * The last choices of task creation, kept in the user defaults for the next quick entry: subject,
 * type, the deadline switch and the reminders relative to the deadline. Every read goes to the
 * defaults afresh; a missing or unreadable value reads as its default.
 */
class QuickCreatePreferences
{
public:
    static constexpr char16_t lastSubjectKey[] = u"tindrel.quickCreate.lastSubject";
    static constexpr char16_t lastTypeKey[] = u"tindrel.quickCreate.lastType";
    static constexpr char16_t lastHasDeadlineKey[] = u"tindrel.quickCreate.lastHasDeadline";
    static constexpr char16_t lastRemindersKey[] = u"tindrel.quickCreate.lastReminders";

    explicit QuickCreatePreferences(TypedDefaults &defaults) : m_defaults(defaults) {}

    /** Replaces all four values; only the relative reminders are kept, in order and with repeats. */
    void save(const QString &subject, TaskType type, const QList<TaskReminder> &reminders, bool hasDeadline);

    /** Empty when absent. */
    [[nodiscard]] QString lastSubject() const;
    /** Assignment when absent or not a type's raw value. */
    [[nodiscard]] TaskType lastTaskType() const;
    /** True when absent or unreadable. */
    [[nodiscard]] bool lastHasDeadline() const;
    /** Empty when absent or undecodable; fixed-date reminders are left out. */
    [[nodiscard]] QList<TaskReminder> relativeReminders() const;
    /** "reminder_count_format" with the number of remembered reminders, or "No reminders". */
    [[nodiscard]] QString reminderSummary() const;

private:
    TypedDefaults &m_defaults;
};
