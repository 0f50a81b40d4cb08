#include "Create/QuickCreatePreferences.h"

#include "Create/CreateText.h"
#include "Platform/TypedDefaults.h"

#include <algorithm>

namespace {

QString key(const char16_t *name)
{
    return QString::fromUtf16(name);
}

QList<TaskReminder> relativeOnly(const QList<TaskReminder> &reminders)
{
    QList<TaskReminder> relative;
    std::copy_if(reminders.begin(), reminders.end(), std::back_inserter(relative),
                 [](const TaskReminder &r) { return r.isRelativeToDeadline(); });
    return relative;
}

} // namespace

void QuickCreatePreferences::save(const QString &subject, TaskType type, const QList<TaskReminder> &reminders,
                                  bool hasDeadline)
{
    m_defaults.setText(key(lastSubjectKey), subject);
    m_defaults.setText(key(lastTypeKey), type.rawValue());
    m_defaults.setBoolean(key(lastHasDeadlineKey), hasDeadline);
    if (const auto data = TaskReminder::encodeList(relativeOnly(reminders)))
        m_defaults.setBytes(key(lastRemindersKey), *data);
    else
        m_defaults.remove(key(lastRemindersKey));
}

QString QuickCreatePreferences::lastSubject() const
{
    return m_defaults.text(key(lastSubjectKey)).valueOr({});
}

TaskType QuickCreatePreferences::lastTaskType() const
{
    const auto raw = m_defaults.text(key(lastTypeKey));
    return (raw.value ? TaskType::fromRawValue(*raw.value) : std::nullopt).value_or(TaskType::assignment);
}

bool QuickCreatePreferences::lastHasDeadline() const
{
    const QString name = key(lastHasDeadlineKey);
    if (const auto flag = m_defaults.boolean(name); flag.value)
        return *flag.value;
    // A number stands for a switch as a Boolean would; anything else is unreadable.
    if (const auto number = m_defaults.integer(name); number.value)
        return *number.value != 0;
    return true;
}

QList<TaskReminder> QuickCreatePreferences::relativeReminders() const
{
    const auto data = m_defaults.bytes(key(lastRemindersKey));
    if (!data.value)
        return {};
    return relativeOnly(TaskReminder::decodeList(*data.value).value_or(QList<TaskReminder>{}));
}

QString QuickCreatePreferences::reminderSummary() const
{
    const qsizetype count = relativeReminders().size();
    if (count == 0)
        return CreateText::text("No reminders");
    return CreateText::format("reminder_count_format", {QVariant(qint64(count))});
}
