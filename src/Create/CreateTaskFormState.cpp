#include "Create/CreateTaskFormState.h"

#include "Models/TaskRecurrenceSummary.h"
#include "Create/CreateRecords.h"
#include "Create/CreateLog.h"
#include "Create/CreateText.h"
#include "Create/QuickCreatePreferences.h"
#include "Models/ModelContext.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelUnit.h"
#include "Platform/Clock.h"
#include "Recurrence/RecurrenceDraftEditorState.h"
#include "Reminders/ReminderConfigurationState.h"
#include "Recurrence/RecurringTaskEngine.h"
#include "State/TindrelStore.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"
#include "Tasks/Services/SmartPriorityMarking.h"
#include "Tasks/Services/TaskServices.h"

#include <algorithm>
#include <cmath>

CreateTaskFormState::CreateTaskFormState(QObject *parent) : QObject(parent)
{
}

void CreateTaskFormState::setServices(TaskServices *services)
{
    // The data opens after the screens are made: the draft starts when it does.
    if (!m_start.follow(m_services, services, this, &CreateTaskFormState::setUp))
        return;
    Q_EMIT setupChanged();
    setUp();
}

void CreateTaskFormState::setTaskTypeRawValue(const QString &raw)
{
    if (m_type && m_type->rawValue() == raw)
        return;
    const auto type = TaskType::fromRawValue(raw);
    if (!type && !m_type)
        return;
    m_type = type;
    Q_EMIT setupChanged();
    setUp();
}

void CreateTaskFormState::setUp()
{
    // Without a known type there is no draft to start.
    if (TaskServices *services = m_start.begin(m_type ? m_services.data() : nullptr)) {
        m_draft = TaskDraft::forNewTask(*m_type, services->clock()->now(), services->calendar());
        // The derived course and unit rows follow the stored records, as a live query would.
        ModelContext *context = services->context();
        for (auto signal : {&ModelContext::changesPending, &ModelContext::didSave, &ModelContext::didRollback})
            m_start.hold(connect(context, signal, this, &CreateTaskFormState::changed));
        m_start.followChoices(services->store(), this, &CreateTaskFormState::changed);
    }
    Q_EMIT changed();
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

TaskServices *CreateTaskFormState::readyServices() const
{
    return m_start.ready();
}

std::optional<QList<TindrelCourse *>> CreateTaskFormState::courses() const
{
    TaskServices *ready = readyServices();
    if (!ready)
        return std::nullopt;
    auto read = CreateRecords::courses(*ready->context());
    if (!read)
        return std::nullopt;
    return std::move(*read);
}

void CreateTaskFormState::setTitle(const QString &title)
{
    m_draft.title = title;
    m_draft.hasEditedTitle = true;
    Q_EMIT changed();
}

QStringList CreateTaskFormState::subjectOptions() const
{
    // A form outliving the data it was made over (closed or reopened) offers nothing and cannot save.
    TaskServices *ready = readyServices();
    if (!ready)
        return {};
    const TindrelStore &store = *ready->store();
    return m_draft.selectedType.subjectOptions(store.curriculum(), store.selectedSubjectTitles(),
                                               store.selectedExtraLearningTitles());
}

TindrelCourse *CreateTaskFormState::selectedCourse() const
{
    // A store that cannot be read shows no course; the save does not depend on this row.
    const auto all = courses();
    return all ? m_draft.selectedCourse(*all) : nullptr;
}

QString CreateTaskFormState::selectedCourseName() const
{
    const TindrelCourse *course = selectedCourse();
    return course ? course->displayName() : QString();
}

QList<TindrelUnit *> CreateTaskFormState::availableUnits() const
{
    TaskServices *ready = readyServices();
    if (!m_draft.selectedCourseID || !ready)
        return {};
    const auto read = CreateRecords::units(*ready->context());
    return read ? m_draft.availableUnits(*read) : QList<TindrelUnit *>();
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
    assign(m_draft.selectedUnitID, id);
}

QString CreateTaskFormState::selectedUnitText() const
{
    return m_draft.selectedUnitID ? m_draft.selectedUnitID->toString(QUuid::WithoutBraces) : QString();
}

void CreateTaskFormState::setSelectedUnitText(const QString &id)
{
    const QUuid uuid(id);
    setSelectedUnitID(uuid.isNull() ? std::nullopt : std::optional<QUuid>(uuid));
}

void CreateTaskFormState::setHasDeadline(bool on)
{
    // A repeating task keeps its deadline: the switch is disabled while a rule is set.
    if (!m_draft.canToggleDeadline() && !on)
        return;
    assign(m_draft.hasDeadline, on);
}

void CreateTaskFormState::setDeadline(Date date)
{
    assign(m_draft.deadline, date);
}

void CreateTaskFormState::setHasPlannedDate(bool on)
{
    assign(m_draft.hasPlannedDate, on);
}

void CreateTaskFormState::setPlannedDate(Date date)
{
    assign(m_draft.plannedDate, date);
}

void CreateTaskFormState::setTracksProgress(bool on)
{
    assign(m_draft.tracksProgress, on);
}

void CreateTaskFormState::setProgressKind(ProgressKind kind)
{
    if (m_draft.progressKind == kind)
        return;
    m_draft.progressKind = kind;
    Q_EMIT changed();
}

void CreateTaskFormState::setProgressKindRawValue(const QString &raw)
{
    if (const auto kind = ProgressKind::fromRawValue(raw))
        setProgressKind(*kind);
}

void CreateTaskFormState::setPercentageProgress(double fraction)
{
    assign(m_draft.percentageProgress, fraction);
}

void CreateTaskFormState::setStageName(const QString &name)
{
    assign(m_draft.stageName, name);
}

void CreateTaskFormState::setEstimatedMinutes(int minutes)
{
    assign(m_draft.estimatedMinutes, qint64(minutes));
}

void CreateTaskFormState::setSelectedTopicIDs(const QSet<QUuid> &ids)
{
    assign(m_draft.selectedTopicIDs, ids);
}

void CreateTaskFormState::setExamScope(const QString &scope)
{
    assign(m_draft.examScope, scope);
}

void CreateTaskFormState::setTargetScore(std::optional<double> score)
{
    assign(m_draft.targetScore, score);
}

void CreateTaskFormState::setTargetScoreValue(const QVariant &score)
{
    bool ok = false;
    const double value = score.toDouble(&ok);
    setTargetScore(score.isValid() && !score.isNull() && ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt);
}

void CreateTaskFormState::setPastPaperTarget(int target)
{
    const TaskDraft before = m_draft;
    m_draft.setPastPaperTarget(target);
    if (m_draft.pastPaperTarget != before.pastPaperTarget || m_draft.pastPapersCompleted != before.pastPapersCompleted)
        Q_EMIT changed();
}

void CreateTaskFormState::setPastPapersCompleted(int completed)
{
    const qint64 before = m_draft.pastPapersCompleted;
    m_draft.setPastPapersCompleted(completed);
    if (m_draft.pastPapersCompleted != before)
        Q_EMIT changed();
}

QString CreateTaskFormState::selectedCourseText() const
{
    return m_draft.selectedCourseID ? m_draft.selectedCourseID->toString(QUuid::WithoutBraces) : QString();
}

QStringList CreateTaskFormState::selectedTopicList() const
{
    QStringList ids;
    for (const QUuid &id : m_draft.selectedTopicIDs)
        ids.append(id.toString(QUuid::WithoutBraces));
    ids.sort();
    return ids;
}

void CreateTaskFormState::toggleTopic(const QString &id)
{
    const QUuid topic = QUuid::fromString(id);
    if (topic.isNull())
        return;
    QSet<QUuid> ids = m_draft.selectedTopicIDs;
    if (!ids.remove(topic))
        ids.insert(topic);
    setSelectedTopicIDs(ids);
}

void CreateTaskFormState::setNotes(const QString &notes)
{
    assign(m_draft.notes, notes);
}

void CreateTaskFormState::setDetail(const QString &detail)
{
    assign(m_draft.detail, detail);
}

void CreateTaskFormState::setReminders(const QList<TaskReminder> &reminders)
{
    assign(m_draft.reminders, reminders);
}

QString CreateTaskFormState::reminderSummary() const
{
    if (m_draft.reminders.isEmpty())
        return CreateText::text("Not Set");
    return CreateText::format("reminder_count_format", {QVariant(qint64(m_draft.reminders.size()))});
}

void CreateTaskFormState::setRecurrenceRule(const std::optional<TaskRecurrenceRule> &rule)
{
    if (m_draft.recurrenceRule == rule)
        return;
    m_draft.setRecurrenceRule(rule);
    Q_EMIT changed();
}

QString CreateTaskFormState::recurrenceSummary() const
{
    const Calendar calendar = m_services ? m_services->calendar() : Calendar();
    return m_draft.recurrenceRule ? TaskRecurrenceSummary::withEnd(*m_draft.recurrenceRule, calendar) : CreateText::text("Does Not Repeat");
}

bool CreateTaskFormState::canSave() const
{
    return readyServices() && m_draft.canSave();
}

void CreateTaskFormState::chooseSubject(const QString &subject)
{
    m_draft.selectedSubject = subject;
    updateCourseSelection();
    updateTitleFromSelectionIfNeeded();
    Q_EMIT changed();
}

void CreateTaskFormState::subjectGridShown()
{
    if (!m_draft.selectedSubject.isEmpty())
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
    m_draft.priority = *priority;
    m_draft.priorityWasSelected = true;
    Q_EMIT changed();
}

void CreateTaskFormState::updateCourseSelection()
{
    TaskServices *ready = readyServices();
    if (!ready)
        return;
    ModelContext &context = *ready->context();
    const auto all = CreateRecords::courses(context);
    if (!all) {
        logFailure(lcCreate(), "find the course of the subject", all.error().description());
        return;
    }
    // Units that cannot be read offer none, so a chosen unit is let go.
    const QList<TindrelUnit *> units = CreateRecords::units(context).valueOr({});
    m_draft.updateCourseSelection(*all, units);
    Q_EMIT changed();
}

void CreateTaskFormState::updateTitleFromSelectionIfNeeded()
{
    if (m_draft.hasEditedTitle && !m_draft.title.trimmed().isEmpty())
        return;
    m_draft.updateTitleFromSelectionIfNeeded();
    Q_EMIT changed();
}

bool CreateTaskFormState::saveTask()
{
    TaskServices *ready = readyServices();
    if (!canSave() || !ready)
        return false;
    ModelContext &context = *ready->context();
    const TindrelTaskPersistence &persistence = *ready->persistence();
    const TaskDraft &d = m_draft;

    ProgressState progress = ProgressState::percentage(d.percentageProgress);
    if (d.progressKind == ProgressKind::stage)
        progress = ProgressState::stage(d.stageName.trimmed().isEmpty() ? d.selectedType.defaultStage() : d.stageName);

    auto record = std::make_unique<TindrelTask>(
        QUuid::createUuid(), d.title.trimmed(), d.selectedSubject, d.selectedType, d.deadline, d.hasDeadline,
        d.tracksProgress, progress, d.notes.trimmed(), ready->clock()->now(), false, std::nullopt, d.priority.rawValue(),
        d.hasPlannedDate ? std::optional<Date>(d.plannedDate) : std::nullopt, ready->calendar());
    record->setCourseID(d.selectedCourseID);
    record->setDetail(d.detail.trimmed());
    record->setUnitID(d.selectedUnitID);
    record->setEstimatedMinutes(d.estimatedMinutes);
    record->setTopicIDs(QList<QUuid>(d.selectedTopicIDs.begin(), d.selectedTopicIDs.end()));
    record->setExamScope(d.examScope.trimmed());
    record->setTargetScore(d.targetScore);
    record->setPastPaperTarget(d.pastPaperTarget);
    record->setPastPapersCompleted(std::min(d.pastPapersCompleted, d.pastPaperTarget));
    // The pickers choose days: the deadline is stored at its day's start now, not at the next start-up.
    record->normalizeCalendarDates(ready->calendar());
    TindrelTask *task = context.insert(std::move(record));

    QList<TaskReminder> reminders = d.reminders;
    if (!d.hasDeadline)
        reminders.removeIf([](const TaskReminder &r) { return r.isRelativeToDeadline(); });
    task->replaceReminders(reminders);

    QList<TindrelTask *> saved{task};
    if (d.recurrenceRule) {
        task->setRecurrenceRule(d.recurrenceRule);
        task->setRecurrenceSeriesID(QUuid::createUuid());
        task->setRecurrenceOccurrenceDate(task->deadline());
        if (const RecurringTaskEngine *series = ready->series())
            saved = series->materializeSeries(task, context);
    }

    // A failed save has rolled the context back, the new task and its series with it.
    if (!persistence.save(context))
        return false;

    if (d.priorityWasSelected) {
        for (const TindrelTask *each : std::as_const(saved))
            ready->priority()->markManual(each->id());
    }
    QuickCreatePreferences(*ready->defaults()).save(d.selectedSubject, d.selectedType, task->reminders(), d.hasDeadline);
    persistence.reconcile(saved, context);
    ready->store()->setSelectedTab(MainTab::home);
    Q_EMIT completed();
    return true;
}

ReminderConfigurationState *CreateTaskFormState::makeReminderEditor()
{
    TaskServices *ready = readyServices();
    if (!ready)
        return nullptr;
    auto *editor = new ReminderConfigurationState();
    editor->setServices(ready->scheduler(), ready->clock(), [ready] { return ready->calendar(); });
    // The form's deadline only while its switch is on: without one, only custom reminders apply.
    editor->setUp(m_draft.reminders, m_draft.hasDeadline ? std::optional<Date>(m_draft.deadline) : std::nullopt);
    connect(editor, &ReminderConfigurationState::remindersChanged, this, [this, editor] { setReminders(editor->reminders()); });
    return editor;
}

RecurrenceDraftEditorState *CreateTaskFormState::makeRecurrenceEditor()
{
    TaskServices *ready = readyServices();
    if (!ready)
        return nullptr;
    auto *editor = new RecurrenceDraftEditorState();
    editor->setUp(m_draft.recurrenceRule, m_draft.deadline, ready->calendar());
    connect(editor, &RecurrenceDraftEditorState::ruleChanged, this, [this, editor] { setRecurrenceRule(editor->rule()); });
    return editor;
}

#include "moc_CreateTaskFormState.cpp"
