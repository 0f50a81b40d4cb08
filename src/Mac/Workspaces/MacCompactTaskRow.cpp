#include "Mac/Workspaces/MacCompactTaskRow.h"

#include "Models/TindrelTask.h"
#include "Theme/TindrelFormat.h"

#include <QtCore/QLocale>

QVariantMap MacCompactTaskRow::values(const TindrelTask &task)
{
    const std::optional<Date> date = task.plannedDate() ? task.plannedDate() : task.deadline();
    return {{QStringLiteral("id"), task.id().toString(QUuid::WithoutBraces)},
            {QStringLiteral("symbol"), task.type().symbol()},
            {QStringLiteral("title"), task.title()},
            {QStringLiteral("subject"), TindrelFormat::subjectDisplayName(task.subject())},
            {QStringLiteral("result"), task.manageBacAssessmentSummary().value_or(QString())},
            {QStringLiteral("date"), date ? QLocale().toString(date->toDateTime().date(), QLocale::ShortFormat) : QString()}};
}
