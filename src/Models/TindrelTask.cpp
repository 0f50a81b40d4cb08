#include "Models/TindrelTask.h"

#include "Models/AcademicMilestone.h"
#include "Models/ManageBacAssessment.h"
#include "Models/ModelContext.h"
#include "Models/ModelText.h"
#include "Models/RecordJson.h"
#include "Models/StoreFields.h"
#include "Models/TindrelCalendarDay.h"
#include "Models/TindrelResourceLink.h"
#include "Models/TindrelSubtask.h"
#include "Models/TindrelTaskStoreQueries.h"
#include "Platform/Calendar.h"

#include <QtCore/QSet>

#include <algorithm>

namespace {

double clampedFraction(double value)
{
    if (value <= 0)
        return 0.0;
    return value > 1 ? 1.0 : value;
}

} // namespace

TindrelTask::TindrelTask(const QUuid &id, const QString &title, const QString &subject, TaskType type,
                         std::optional<Date> deadline, bool hasDeadline, bool tracksProgress,
                         const ProgressState &progressState, const QString &notes, Date createdDate, bool isCompleted,
                         std::optional<Date> completedDate, qint64 importance, std::optional<Date> plannedDate,
                         const Calendar &calendar)
{
    Values v = initialValues(id, title, subject, type, deadline, hasDeadline, tracksProgress, progressState, notes,
                             createdDate, isCompleted, completedDate, importance, plannedDate);
    v.deadlineDayIdentifier = TindrelCalendarDay::identifier(v.deadline, calendar);
    v.plannedDayIdentifier = TindrelCalendarDay::identifier(v.plannedDate, calendar);
    m_packed = Packed::fromValues(std::move(v));
}

TindrelTaskValues TindrelTask::initialValues(const QUuid &id, const QString &title, const QString &subject,
                                             TaskType type, std::optional<Date> deadline, bool hasDeadline,
                                             bool tracksProgress, const ProgressState &progressState,
                                             const QString &notes, Date createdDate, bool isCompleted,
                                             std::optional<Date> completedDate, qint64 importance,
                                             std::optional<Date> plannedDate)
{
    Values v;
    v.id = id;
    v.title = title;
    v.subject = subject;
    v.typeRawValue = type.rawValue();
    v.deadline = hasDeadline ? deadline : std::nullopt;
    v.hasDeadline = hasDeadline;
    v.tracksProgress = tracksProgress;
    const bool isStage = progressState.isStage();
    v.progressKindRawValue = isStage ? QStringLiteral("stage") : QStringLiteral("percentage");
    v.percentageProgress = isStage ? 0.0 : clampedFraction(progressState.percentageValue().value_or(0.0));
    v.stageName = isStage ? progressState.stageValue().value_or(QString()) : type.defaultStage();
    v.notes = notes;
    v.createdDate = createdDate;
    v.isCompleted = isCompleted;
    v.completedDate = isCompleted ? completedDate : std::nullopt;
    v.isPinned = false;
    v.importance = importance;
    v.plannedDate = plannedDate;
    if (isStage)
        v.timelineData = AcademicMilestone::encodedDefaults(type, createdDate, v.deadline);
    return v;
}

TindrelTask::~TindrelTask()
{
    clearRelationships();
}

void TindrelTask::clearRelationships()
{
    for (TindrelSubtask *subtask : std::as_const(m_subtasks))
        subtask->m_task = nullptr;
    for (TindrelResourceLink *link : std::as_const(m_resourceLinks))
        link->m_task = nullptr;
    m_subtasks.clear();
    m_resourceLinks.clear();
}

QList<TindrelSubtask *> TindrelTask::subtasks() const
{
    if (ModelContext *context = modelContext())
        context->faultChildren(*this);
    return m_subtasks;
}

QList<TindrelResourceLink *> TindrelTask::resourceLinks() const
{
    if (ModelContext *context = modelContext())
        context->faultChildren(*this);
    return m_resourceLinks;
}

void TindrelTask::addSubtask(TindrelSubtask *subtask)
{
    if (subtask)
        subtask->setTask(this);
}

void TindrelTask::addResourceLink(TindrelResourceLink *link)
{
    if (link)
        link->setTask(this);
}

TaskType TindrelTask::type() const
{
    return typeOf(typeRawValue());
}

TaskType TindrelTask::typeOf(const QString &rawValue)
{
    return TaskType::fromRawValue(rawValue).value_or(TaskType::custom);
}

void TindrelTask::setType(TaskType type)
{
    setTypeRawValue(type.rawValue());
    if (type != TaskType::custom)
        setCustomTypeName(std::nullopt);
}

TaskPriority TindrelTask::priority() const
{
    return TaskPriority::fromRawValue(importance()).value_or(TaskPriority::medium);
}

QList<QUuid> TindrelTask::topicIDs() const
{
    return RecordJson::decodeUuidArray(topicIDsData()).value_or(QList<QUuid>());
}

void TindrelTask::setTopicIDs(const QList<QUuid> &ids)
{
    setTopicIDsData(encodedTopicIDs(ids));
}

std::optional<QByteArray> TindrelTask::encodedTopicIDs(const QList<QUuid> &ids)
{
    const QSet<QUuid> unique(ids.cbegin(), ids.cend());
    if (unique.isEmpty())
        return std::nullopt;
    return RecordJson::uuidArray(QList<QUuid>(unique.cbegin(), unique.cend()));
}

QList<TaskReminder> TindrelTask::reminders() const
{
    if (!reminderData())
        return {};
    return TaskReminder::decodeList(*reminderData()).value_or(QList<TaskReminder>());
}

void TindrelTask::setReminders(const QList<TaskReminder> &reminders)
{
    const QList<TaskReminder> unique = TaskReminder::deduplicated(reminders);
    setReminderData(unique.isEmpty() ? std::nullopt : TaskReminder::encodeList(unique));
}

std::optional<TaskRecurrenceRule> TindrelTask::recurrenceRule() const
{
    if (!recurrenceData())
        return std::nullopt;
    return TaskRecurrenceRule::decode(*recurrenceData());
}

void TindrelTask::setRecurrenceRule(const std::optional<TaskRecurrenceRule> &rule)
{
    setRecurrenceData(rule ? rule->encode() : std::nullopt);
}

ProgressState TindrelTask::progressState() const
{
    if (progressKindRawValue() == QStringLiteral("stage"))
        return ProgressState::stage(stageName());
    return ProgressState::percentage(percentageProgress());
}

void TindrelTask::setProgressState(const ProgressState &state)
{
    setProgressKindRawValue(state.isStage() ? QStringLiteral("stage") : QStringLiteral("percentage"));
    if (state.isStage())
        setStageName(state.stageValue().value_or(QString()));
    else
        setPercentageProgress(clampedFraction(state.percentageValue().value_or(0.0)));
}

bool TindrelTask::isRecurring() const
{
    return recurrenceSeriesID().has_value() && recurrenceRule().has_value();
}

QString TindrelTask::detailText() const
{
    return detail() ? detail()->trimmed() : QString();
}

QString TindrelTask::reminderSummary() const
{
    const qsizetype count = reminders().size();
    if (count == 0)
        return ModelText::text("Not Set");
    return ModelText::format("reminder_count_format", {QVariant(qint64(count))});
}

QString TindrelTask::recurrenceSummary() const
{
    const std::optional<TaskRecurrenceRule> rule = recurrenceRule();
    return rule ? rule->summary() : ModelText::text("Does Not Repeat");
}

std::optional<QString> TindrelTask::manageBacAssessmentSummary() const
{
    const QString grade = remoteGradeText() ? remoteGradeText()->trimmed() : QString();
    std::optional<QString> score;
    if (remoteScoreEarned() && remoteScorePossible())
        score = ModelText::decimal(*remoteScoreEarned()) + QStringLiteral(" / ")
                + ModelText::decimal(*remoteScorePossible());
    if (!grade.isEmpty())
        return score ? grade + QStringLiteral(" · ") + *score : grade;
    return score;
}

bool TindrelTask::isManageBacCompleted() const
{
    if (!externalSource())
        return false;
    if (remoteStatusRawValue() == QStringLiteral("incomplete"))
        return false;
    if (remoteStatusRawValue() == QStringLiteral("completed"))
        return true;
    return ManageBacAssessment::hasResult(remoteGradeText(), remoteScoreEarned(),
                                          remoteScorePossible());
}

void TindrelTask::readRow(sqlite3_stmt *statement, int firstColumn)
{
    readPackedRow(m_packed, statement, firstColumn);
}

const EntityDescriptor &TindrelTask::entityDescriptor()
{
    static const EntityDescriptor descriptor{
        "TindrelTask", storeColumnName("TindrelTask"), TINDREL_PACKED_FIELD_DESCRIPTORS(TINDREL_TASK_FIELDS),
        [] { return std::unique_ptr<PersistentModel>(new TindrelTask); }, std::nullopt,
        &TindrelTaskStoreQueries::readIndexes};
    return descriptor;
}
