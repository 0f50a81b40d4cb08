#include "Desktop/Workspaces/MacCompactTaskRow.h"

#include "Models/TindrelTask.h"
#include "Theme/TindrelFormat.h"

#include <QtCore/QLocale>
#include <QtCore/QTimeZone>

namespace {
template <typename T>
QVariant optional(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}
} // namespace

QVariantMap MacCompactTaskRow::values(const TindrelTask &task)
{
    return values(task, QLocale(), QTimeZone::systemTimeZone());
}

QVariantMap MacCompactTaskRow::values(const TindrelTask &task, const QLocale &locale, const QTimeZone &zone)
{
    const std::optional<Date> date = task.plannedDate() ? task.plannedDate() : task.deadline();
    return {{QStringLiteral("id"), task.id().toString(QUuid::WithoutBraces)},
            {QStringLiteral("symbol"), task.type().symbol()},
            {QStringLiteral("title"), task.title()},
            {QStringLiteral("subject"), TindrelFormat::subjectDisplayName(task.subject())},
            {QStringLiteral("date"), date ? TindrelFormat::skeletonDate(*date, "yMMMd", locale, zone)
                                          : QString()},
            {QStringLiteral("externalSource"), task.externalSourceRawValue().value_or(QString())},
            {QStringLiteral("remoteStatus"), optional(task.remoteStatusRawValue())},
            {QStringLiteral("remoteGrade"), optional(task.remoteGradeText())},
            {QStringLiteral("remoteScoreEarned"), optional(task.remoteScoreEarned())},
            {QStringLiteral("remoteScorePossible"), optional(task.remoteScorePossible())}};
}
