#include "Create/CreateTaskFormState.h"

#include "Create/CreateRecords.h"
#include "Create/CreateLog.h"
#include "Create/CreateText.h"
#include "Create/QuickCreatePreferences.h"
#include "Create/TaskCreationEnvironment.h"
#include "Create/TaskCreationPersistence.h"
#include "Models/ModelContext.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelUnit.h"
#include "Platform/Clock.h"
#include "State/TindrelStore.h"
#include "Tasks/Edit/TaskAcademicPlanning.h"

#include <algorithm>
#include <cmath>

CreateTaskFormState::CreateTaskFormState(TaskType type, TaskCreationEnvironment &environment, QObject *parent)
    : QObject(parent), m_taskType(type), m_environment(&environment)
{
    const Date now = environment.clock().now();
    m_hasDeadline = type.usesDeadlineByDefault();
    m_tracksProgress = type.tracksProgressByDefault();
    m_deadline = environment.calendar().adding(Calendar::Unit::Day, type.recommendedDeadlineOffset(), now);
    m_plannedDate = now;
    const ProgressState progress = type.defaultProgressState();
    m_progressKind = progress.kind();
    if (progress.isStage()) {
        m_percentageProgress = 0.0;
        m_stageName = progress.stageValue().value_or(QString());
    } else {
        m_percentageProgress = std::clamp(progress.percentageValue().value_or(0.0), 0.0, 1.0);
        m_stageName = type.defaultStage();
    }

    // The derived course and unit rows follow the stored records, as a live query would.
    ModelContext *context = &environment.context();
    connect(context, &ModelContext::changesPending, this, &CreateTaskFormState::changed);
    connect(context, &ModelContext::didSave, this, &CreateTaskFormState::changed);
    connect(context, &ModelContext::didRollback, this, &CreateTaskFormState::changed);
    TindrelStore *store = &environment.store();
    for (auto signal : {&TindrelStore::curriculumChanged, &TindrelStore::selectedSubjectsChanged,
                        &TindrelStore::selectedExtraLearningChanged})
        connect(store, signal, this, &CreateTaskFormState::changed);
}

CreateTaskFormState::~CreateTaskFormState() = default;

template<class T>
void CreateTaskFormState::assign(T &member, const T &value)
{
    if (member == value)
        return;
    member = value;
    Q_EMIT changed();
}

void CreateTaskFormState::setTitle(const QString &title)
{
    m_title = title;
    m_hasEditedTitle = true;
    Q_EMIT changed();
}

QStringList CreateTaskFormState::subjectOptions() const
{
    // A form outliving its environment (the store reopened) offers nothing and cannot save.
    if (!m_environment)
        return {};
    const TindrelStore &store = m_environment->store();
    return m_taskType.subjectOptions(store.curriculum(), store.selectedSubjectTitles(), store.selectedExtraLearningTitles());
}

TindrelCourse *CreateTaskFormState::selectedCourse() const
{
    if (!m_selectedCourseID || !m_environment)
        return nullptr;
    // A store that cannot be read shows no course; the save does not depend on this row.
    const auto courses = CreateRecords::courses(m_environment->context());
    if (!courses)
        return nullptr;
    for (TindrelCourse *course : *courses) {
        if (course->id() == *m_selectedCourseID && !course->isArchived())
            return course;
    }
    return nullptr;
}

QString CreateTaskFormState::selectedCourseName() const
{
    const TindrelCourse *course = selectedCourse();
    return course ? course->displayName() : QString();
}

QList<TindrelUnit *> CreateTaskFormState::availableUnits() const
{
    if (!m_selectedCourseID || !m_environment)
        return {};
    auto read = CreateRecords::units(m_environment->context());
    if (!read)
        return {};
    QList<TindrelUnit *> units = std::move(*read);
    units.removeIf([this](const TindrelUnit *unit) { return unit->courseID() != *m_selectedCourseID || unit->isArchived(); });
    return units;
}

QVariantList CreateTaskFormState::availableUnitEntries() const
{
    QVariantList entries;
    for (const TindrelUnit *unit : availableUnits())
        entries.append(QVariantMap{{QStringLiteral("id"), unit->id().toString(QUuid::WithoutBraces)},
                                   {QStringLiteral("title"), unit->title()}});
    return entries;
}

void CreateTaskFormState::setSelectedUnitID(const std::optional<QUuid> &id)
{
    assign(m_selectedUnitID, id);
}

QString CreateTaskFormState::selectedUnitText() const
{
    return m_selectedUnitID ? m_selectedUnitID->toString(QUuid::WithoutBraces) : QString();
}

void CreateTaskFormState::setSelectedUnitText(const QString &id)
{
    const QUuid uuid(id);
    setSelectedUnitID(uuid.isNull() ? std::nullopt : std::optional<QUuid>(uuid));
}

void CreateTaskFormState::setHasDeadline(bool on)
{
    // A repeating task keeps its deadline: the switch is disabled while a rule is set.
    if (m_recurrenceRule && !on)
        return;
    assign(m_hasDeadline, on);
}

void CreateTaskFormState::setDeadline(Date date)
{
    assign(m_deadline, date);
}

void CreateTaskFormState::setHasPlannedDate(bool on)
{
    assign(m_hasPlannedDate, on);
}

void CreateTaskFormState::setPlannedDate(Date date)
{
    assign(m_plannedDate, date);
}

void CreateTaskFormState::setTracksProgress(bool on)
{
    assign(m_tracksProgress, on);
}

void CreateTaskFormState::setProgressKind(ProgressKind kind)
{
    if (m_progressKind == kind)
        return;
    m_progressKind = kind;
    Q_EMIT changed();
}

void CreateTaskFormState::setProgressKindRawValue(const QString &raw)
{
    if (const auto kind = ProgressKind::fromRawValue(raw))
        setProgressKind(*kind);
}

void CreateTaskFormState::setPercentageProgress(double fraction)
{
    assign(m_percentageProgress, fraction);
}

void CreateTaskFormState::setStageName(const QString &name)
{
    assign(m_stageName, name);
}

void CreateTaskFormState::setEstimatedMinutes(int minutes)
{
    assign(m_estimatedMinutes, minutes);
}

void CreateTaskFormState::setSelectedTopicIDs(const QSet<QUuid> &ids)
{
    assign(m_selectedTopicIDs, ids);
}

void CreateTaskFormState::setExamScope(const QString &scope)
{
    assign(m_examScope, scope);
}

void CreateTaskFormState::setTargetScore(std::optional<double> score)
{
    assign(m_targetScore, score);
}

void CreateTaskFormState::setTargetScoreValue(const QVariant &score)
{
    bool ok = false;
    const double value = score.toDouble(&ok);
    setTargetScore(score.isValid() && !score.isNull() && ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt);
}

void CreateTaskFormState::setPastPaperTarget(int target)
{
    const int goal = int(std::clamp<qint64>(target, 0, TaskAcademicPlanning::pastPaperGoalLimit));
    if (goal == m_pastPaperTarget && m_pastPapersCompleted <= goal)
        return;
    m_pastPaperTarget = goal;
    m_pastPapersCompleted = std::min(m_pastPapersCompleted, goal);
    Q_EMIT changed();
}

void CreateTaskFormState::setPastPapersCompleted(int completed)
{
    assign(m_pastPapersCompleted, int(std::clamp<qint64>(completed, 0, TaskAcademicPlanning::completedLimit(m_pastPaperTarget))));
}

QString CreateTaskFormState::selectedCourseText() const
{
    return m_selectedCourseID ? m_selectedCourseID->toString(QUuid::WithoutBraces) : QString();
}

QStringList CreateTaskFormState::selectedTopicList() const
{
    QStringList ids;
    for (const QUuid &id : m_selectedTopicIDs)
        ids.append(id.toString(QUuid::WithoutBraces));
    ids.sort();
    return ids;
}

void CreateTaskFormState::toggleTopic(const QString &id)
{
    const QUuid topic = QUuid::fromString(id);
    if (topic.isNull())
        return;
    QSet<QUuid> ids = m_selectedTopicIDs;
    if (!ids.remove(topic))
        ids.insert(topic);
    setSelectedTopicIDs(ids);
}

void CreateTaskFormState::setNotes(const QString &notes)
{
    assign(m_notes, notes);
}

void CreateTaskFormState::setDetail(const QString &detail)
{
    assign(m_detail, detail);
}

void CreateTaskFormState::setReminders(const QList<TaskReminder> &reminders)
{
    assign(m_reminders, reminders);
}

QString CreateTaskFormState::reminderSummary() const
{
    if (m_reminders.isEmpty())
        return CreateText::text("Not Set");
    return CreateText::format("reminder_count_format", {QVariant(qint64(m_reminders.size()))});
}

void CreateTaskFormState::setRecurrenceRule(const std::optional<TaskRecurrenceRule> &rule)
{
    if (m_recurrenceRule == rule)
        return;
    m_recurrenceRule = rule;
    if (rule)
        m_hasDeadline = true;
    Q_EMIT changed();
}

QString CreateTaskFormState::recurrenceSummary() const
{
    return m_recurrenceRule ? m_recurrenceRule->summary() : CreateText::text("Does Not Repeat");
}

bool CreateTaskFormState::canSave() const
{
    return m_environment && !m_title.trimmed().isEmpty() && !m_selectedSubject.trimmed().isEmpty();
}

void CreateTaskFormState::chooseSubject(const QString &subject)
{
    m_selectedSubject = subject;
    updateCourseSelection();
    updateTitleFromSelectionIfNeeded();
    Q_EMIT changed();
}

void CreateTaskFormState::subjectGridShown()
{
    if (!m_selectedSubject.isEmpty())
        return;
    const QStringList options = subjectOptions();
    if (!options.isEmpty())
        chooseSubject(options.first());
}

void CreateTaskFormState::choosePriority(int rawValue)
{
    const auto priority = TaskPriority::fromRawValue(rawValue);
    if (!priority)
        return;
    m_priority = *priority;
    m_priorityWasSelected = true;
    Q_EMIT changed();
}

void CreateTaskFormState::updateCourseSelection()
{
    if (!m_environment)
        return;
    const auto course = CreateRecords::courseForSubject(m_environment->context(), m_selectedSubject);
    if (!course) {
        logFailure(lcCreate(), "find the course of the subject", course.error().description());
        return;
    }
    m_selectedCourseID = *course ? std::optional<QUuid>((*course)->id()) : std::nullopt;
    if (m_selectedUnitID) {
        const QList<TindrelUnit *> units = availableUnits();
        if (std::none_of(units.begin(), units.end(), [this](const TindrelUnit *u) { return u->id() == *m_selectedUnitID; }))
            m_selectedUnitID.reset();
    }
    Q_EMIT changed();
}

void CreateTaskFormState::updateTitleFromSelectionIfNeeded()
{
    if (m_hasEditedTitle && !m_title.trimmed().isEmpty())
        return;
    m_title = m_taskType.defaultTitle(m_selectedSubject);
    m_hasEditedTitle = false;
    Q_EMIT changed();
}

bool CreateTaskFormState::saveTask()
{
    if (!canSave() || !m_environment)
        return false;
    TaskCreationEnvironment &env = *m_environment;
    ModelContext &context = env.context();

    ProgressState progress = ProgressState::percentage(m_percentageProgress);
    if (m_progressKind == ProgressKind::stage)
        progress = ProgressState::stage(m_stageName.trimmed().isEmpty() ? m_taskType.defaultStage() : m_stageName);

    auto record = std::make_unique<TindrelTask>(
        QUuid::createUuid(), m_title.trimmed(), m_selectedSubject, m_taskType, m_deadline, m_hasDeadline, m_tracksProgress,
        progress, m_notes.trimmed(), env.clock().now(), false, std::nullopt, m_priority.rawValue(),
        m_hasPlannedDate ? std::optional<Date>(m_plannedDate) : std::nullopt, env.calendar());
    record->setCourseID(m_selectedCourseID);
    record->setDetail(m_detail.trimmed());
    record->setUnitID(m_selectedUnitID);
    record->setEstimatedMinutes(m_estimatedMinutes);
    record->setTopicIDs(QList<QUuid>(m_selectedTopicIDs.begin(), m_selectedTopicIDs.end()));
    record->setExamScope(m_examScope.trimmed());
    record->setTargetScore(m_targetScore);
    record->setPastPaperTarget(m_pastPaperTarget);
    record->setPastPapersCompleted(std::min(m_pastPapersCompleted, m_pastPaperTarget));
    TindrelTask *task = context.insert(std::move(record));

    QList<TaskReminder> reminders = m_reminders;
    if (!m_hasDeadline)
        reminders.removeIf([](const TaskReminder &r) { return r.isRelativeToDeadline(); });
    task->replaceReminders(reminders);

    QList<TindrelTask *> saved{task};
    if (m_recurrenceRule) {
        task->setRecurrenceRule(m_recurrenceRule);
        task->setRecurrenceSeriesID(QUuid::createUuid());
        task->setRecurrenceOccurrenceDate(task->deadline());
        saved = env.persistence().materializeSeries(*task, context);
    }

    // A failed save has rolled the context back, the new task and its series with it.
    if (!env.persistence().save(context))
        return false;

    if (m_priorityWasSelected) {
        for (const TindrelTask *each : std::as_const(saved))
            env.smartPriority().markManual(each->id());
    }
    QuickCreatePreferences(env.defaults()).save(m_selectedSubject, m_taskType, task->reminders(), m_hasDeadline);
    env.persistence().reconcile(saved, context);
    env.store().setSelectedTab(MainTab::home);
    Q_EMIT completed();
    return true;
}
