#include "Dashboard/CalendarTaskDetails.h"
#include "Models/TaskDeadlineTime.h"

#include "Models/TindrelTask.h"
#include "Theme/TindrelBilingualText.h"
#include "Theme/TindrelFormat.h"

namespace CalendarTaskDetails {

QString text(const QString &english, const QString &chinese)
{
    return TindrelBilingualText::pick(english, chinese);
}

QString dateText(Date date, bool withTime, const QLocale &locale, const QTimeZone &timeZone)
{
    return TindrelFormat::skeleton(date, withTime ? "yMMMdjm" : "yMMMd", locale, timeZone);
}

QVariantMap content(const TindrelTask &task, const QLocale &locale, const QTimeZone &timeZone)
{
    const std::optional<Date> deadline = task.hasDeadline() ? task.deadline() : std::nullopt;
    const std::optional<Date> planned = task.plannedDate();
    const QString examScope = task.examScope();
    const QString notes = task.notes();
    return {
        {QStringLiteral("deadlineText"),
         deadline ? dateText(*deadline, TaskDeadlineTime::hasTimeOfDay(task, timeZone), locale, timeZone) : QString()},
        {QStringLiteral("plannedText"), planned ? dateText(*planned, false, locale, timeZone) : QString()},
        {QStringLiteral("description"), task.detailText()},
        {QStringLiteral("isManageBac"), task.isManageBacTask()},
        {QStringLiteral("instructions"), task.remoteInstructions().value_or(QString()).trimmed()},
        {QStringLiteral("examScope"), examScope.trimmed().isEmpty() ? QString() : examScope},
        {QStringLiteral("notes"), notes.trimmed().isEmpty() ? QString() : notes},
        {QStringLiteral("closeText"), TindrelBilingualText::pick(QStringLiteral("Close"), QStringLiteral("关闭"))},
        {QStringLiteral("plannedCaption"), TindrelBilingualText::pick(QStringLiteral("Planned Time"), QStringLiteral("计划时间"))},
        {QStringLiteral("examScopeTitle"), TindrelBilingualText::pick(QStringLiteral("Exam Scope"), QStringLiteral("考试范围"))},
        {QStringLiteral("notesTitle"), TindrelBilingualText::pick(QStringLiteral("My Notes"), QStringLiteral("个人笔记"))},
        {QStringLiteral("openTitle"), TindrelBilingualText::pick(QStringLiteral("Open Task Details"), QStringLiteral("查看完整任务"))},
    };
}

} // namespace CalendarTaskDetails
