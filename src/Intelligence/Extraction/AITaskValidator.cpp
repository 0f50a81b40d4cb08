#include "Intelligence/Extraction/AITaskValidator.h"

#include "Intelligence/Extraction/AIDeadlineMapping.h"
#include "Intelligence/Planning/AIRegex.h"
#include "Intelligence/Extraction/AISubjectMapping.h"
#include "Intelligence/Planning/AIPlanningText.h"
#include "Intelligence/Priority/AIPriorityAssessment.h"
#include "Models/TaskType.h"
#include "Platform/Calendar.h"
#include "Theme/TindrelLocalization.h"

#include <cmath>

const QSet<QString> &AITaskValidator::allowedTypes()
{
    static const QSet<QString> types{QStringLiteral("assignment"), QStringLiteral("practical"), QStringLiteral("revision"),
                                     QStringLiteral("ia"),         QStringLiteral("ee"),        QStringLiteral("tok"),
                                     QStringLiteral("cas"),        QStringLiteral("exam"),      QStringLiteral("event"),
                                     QStringLiteral("custom")};
    return types;
}

std::optional<Date> AITaskValidator::parseDate(const QString &text, const Calendar &calendar)
{
    if (text.size() != 10)
        return AIDeadlineMapping::isoDateTime(text, false);
    const auto g = AIRegex::captures(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"), text);
    if (!g)
        return std::nullopt;
    const int year = (*g)[1]->toInt();
    const int month = (*g)[2]->toInt();
    const int day = (*g)[3]->toInt();
    const auto noon = calendar.date({year, month, day, 12, 0, 0, 0});
    // Reading back must give the same text: the 30th of February is no date.
    if (!noon || calendar.components(*noon).month != month || calendar.components(*noon).day != day)
        return std::nullopt;
    return calendar.dateBySetting(*noon, 23, 59, 0);
}

std::optional<Date> AITaskValidator::resolveSourceDate(const std::optional<QString> &evidence, Date reference,
                                                       const Calendar &calendar)
{
    if (!evidence)
        return std::nullopt;
    return AIDeadlineMapping::date(*evidence, reference, calendar);
}

QString AITaskValidator::groundedImportance(const std::optional<QString> &word, const QString &source)
{
    return AIPriorityEngine::groundedImportance(word, source);
}

Result<QList<AIValidatedTask>, AIFailure> AITaskValidator::validate(const AITaskExtraction &extraction, const QString &source,
                                                                    Date referenceDate, const Calendar &calendar,
                                                                    const QSet<QString> &existingTitles,
                                                                    const QStringList &subjects,
                                                                    const std::optional<QLocale> &locale)
{
    const AIFailure invalid = AIFailure::of(AIOutputError::invalidDraft);
    if (extraction.tasks.size() > 12)
        return Failure{invalid};
    const bool chinese = locale.value_or(TindrelLocalization::preferredLocale()).language() == QLocale::Chinese;
    QSet<QString> seen = existingTitles;
    QList<AIValidatedTask> out;
    for (const AITaskDraft &draft : extraction.tasks) {
        using AIPlanningText::graphemeCount;
        const QString title = draft.title.trimmed();
        if (title.isEmpty() || graphemeCount(title) > 200 || graphemeCount(draft.subject) > 120
            || graphemeCount(draft.requirements) > 2000 || graphemeCount(draft.deadlineText) > 200
            || !allowedTypes().contains(draft.type) || !(draft.confidence >= 0 && draft.confidence <= 1)
            || draft.estimatedMinutes < 0 || draft.estimatedMinutes > 1440)
            return Failure{invalid};
        QStringList warnings;
        const QString lowered = title.toLower();
        if (seen.contains(lowered))
            warnings.append(QStringLiteral("A task with this title already exists."));
        seen.insert(lowered);

        const std::optional<QString> evidence = AIDeadlineMapping::evidence(draft.deadlineText, source);
        const std::optional<Date> sourceDate = resolveSourceDate(evidence, referenceDate, calendar);
        const std::optional<Date> modelDate = draft.deadlineISO ? parseDate(*draft.deadlineISO, calendar) : std::nullopt;
        if (sourceDate && modelDate && std::fabs(sourceDate->secondsSince(*modelDate)) >= 60)
            warnings.append(QStringLiteral("The model's date disagreed with the source; the source date was used."));
        if (!draft.deadlineText.isEmpty() && !sourceDate)
            warnings.append(QStringLiteral("The deadline needs confirmation."));
        else if (draft.deadlineText.isEmpty() && modelDate)
            warnings.append(QStringLiteral("A date was suggested without source wording."));
        if (sourceDate) {
            if (*sourceDate < calendar.startOfDay(referenceDate))
                warnings.append(QStringLiteral("The suggested deadline is in the past."));
            if (*sourceDate > calendar.adding(Calendar::Unit::Year, 2, referenceDate))
                warnings.append(QStringLiteral("The suggested deadline is unusually far away."));
        }
        if (draft.type == QLatin1String("custom") || draft.confidence < 0.8)
            warnings.append(chinese ? QString::fromUtf8("请核对或选择任务类型。") : QStringLiteral("Review or choose the task type."));
        const std::optional<QString> customName = draft.type == QLatin1String("custom")
            ? TaskType::normalizedCustomName(draft.customTypeName)
            : std::nullopt;
        QString subject = draft.subject;
        if (!subjects.isEmpty() && !draft.subject.isEmpty()) {
            if (auto listed = AISubjectMapping::resolve(draft.subject, subjects)) {
                subject = *listed;
            } else {
                warnings.append(QStringLiteral("Choose a subject: ") + draft.subject);
                subject.clear();
            }
        }
        const QString importance = groundedImportance(draft.importanceSignal, source);
        const AIPrioritySuggestion suggestion = AIPriorityEngine::suggest(
            sourceDate, draft.type, draft.estimatedMinutes, 0, referenceDate, std::nullopt, importance);

        AIValidatedTask task;
        task.id = draft.id;
        task.title = title;
        task.subject = subject;
        task.type = draft.type;
        task.customTypeName = customName;
        task.requirements = draft.requirements;
        task.deadlineText = evidence.value_or(draft.deadlineText);
        task.deadline = sourceDate;
        task.estimatedMinutes = draft.estimatedMinutes;
        task.priority = suggestion.priority;
        task.needsReview = !warnings.isEmpty();
        task.warnings = warnings;
        out.append(std::move(task));
    }
    return out;
}
