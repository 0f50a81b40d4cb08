#include "Tasks/Edit/TaskEditFormState.h"

#include "Models/TaskRecurrenceSummary.h"
#include "Models/ModelContext.h"
#include "Models/ModelText.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelUnit.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Recurrence/RecurrenceDraftEditorState.h"
#include "Reminders/ReminderConfigurationState.h"
#include "State/TindrelStore.h"
#include "Tasks/Detail/TaskDetailText.h"
#include "Tasks/Detail/TaskEditSaver.h"
#include "Tasks/Services/SmartPriorityMarking.h"
#include "Tasks/Services/TaskServices.h"
#include "Theme/TindrelFormat.h"
#include "Theme/TindrelLocalization.h"

#include <algorithm>
#include <cmath>

namespace {

std::optional<QUuid> uuidFrom(const QString &text)
{
    const QUuid id(text);
    return id.isNull() ? std::nullopt : std::optional<QUuid>(id);
}

QString textOf(const std::optional<QUuid> &id)
{
    return id ? id->toString(QUuid::WithoutBraces) : QString();
}

} // namespace

TaskEditFormState::TaskEditFormState(QObject *parent) : QObject(parent) {}

TaskEditFormState::~TaskEditFormState() = default;

void TaskEditFormState::setServices(TaskServices *services)
{
    if (m_services == services)
        return;
    m_services = services;
    Q_EMIT setupChanged();
    load();
}

QObject *TaskEditFormState::storeObject() const
{
    return m_store.data();
}

void TaskEditFormState::setStoreObject(QObject *store)
{
    auto *typed = qobject_cast<TindrelStore *>(store);
    if (m_store == typed)
        return;
    m_store = typed;
    Q_EMIT setupChanged();
    Q_EMIT changed();
    Q_EMIT optionsChanged();
}

void TaskEditFormState::setTaskID(const QString &id)
{
    if (m_taskID == id)
        return;
    m_taskID = id;
    Q_EMIT setupChanged();
    load();
}

ModelContext *TaskEditFormState::context() const
{
    return m_services ? m_services->context() : nullptr;
}

// The start values are read once: a task changed behind an open form does not reach it.
void TaskEditFormState::load()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_contextConnections))
        disconnect(connection);
    m_contextConnections.clear();
    m_task = nullptr;
    const std::optional<QUuid> id = uuidFrom(m_taskID);
    ModelContext *ctx = context();
    if (id && ctx && m_services->clock()) {
        m_task = findTask(*id);
        if (m_task)
            m_draft = TaskDraft::from(*m_task, m_services->clock()->now());
        m_contextConnections << connect(ctx, &ModelContext::didSave, this, &TaskEditFormState::checkTaskStillStored)
                             << connect(ctx, &ModelContext::didRollback, this, &TaskEditFormState::checkTaskStillStored);
    }
    m_isShowingSeriesScope = false;
    m_errorMessage.clear();
    Q_EMIT changed();
    Q_EMIT optionsChanged();
}

TindrelTask *TaskEditFormState::findTask(const QUuid &id) const
{
    ModelContext *ctx = context();
    if (!ctx)
        return nullptr;
    const auto found = ctx->fetch<TindrelTask>([&](const TindrelTask &task) { return task.id() == id; });
    return found && !found->isEmpty() ? found->first() : nullptr;
}

void TaskEditFormState::checkTaskStillStored()
{
    if (!m_task || !context())
        return;
    const QUuid id = m_task->id();
    const auto found = context()->fetch<TindrelTask>([&](const TindrelTask &task) { return task.id() == id; });
    // A store that cannot be read says nothing about the task: the form keeps it.
    if (!found || (!found->isEmpty() && found->first() == m_task))
        return;
    m_task = nullptr;
    m_isShowingSeriesScope = false;
    m_errorMessage = TaskDetailText::text("This task was deleted while you were editing it.");
    Q_EMIT changed();
    Q_EMIT optionsChanged();
}

void TaskEditFormState::edit(const std::function<void(TaskDraft &)> &change)
{
    if (!m_task)
        return;
    change(m_draft);
    Q_EMIT changed();
}

QList<TindrelCourse *> TaskEditFormState::courses() const
{
    ModelContext *ctx = context();
    if (!ctx)
        return {};
    QList<TindrelCourse *> list = ctx->fetch<TindrelCourse>().valueOr({});
    std::stable_sort(list.begin(), list.end(),
                     [](const TindrelCourse *a, const TindrelCourse *b) { return a->displayName() < b->displayName(); });
    return list;
}

QList<TindrelUnit *> TaskEditFormState::units() const
{
    ModelContext *ctx = context();
    if (!ctx)
        return {};
    QList<TindrelUnit *> list = ctx->fetch<TindrelUnit>().valueOr({});
    std::stable_sort(list.begin(), list.end(),
                     [](const TindrelUnit *a, const TindrelUnit *b) { return a->title() < b->title(); });
    return list;
}

Curriculum TaskEditFormState::curriculum() const
{
    return m_store ? m_store->curriculum() : Curriculum();
}

QStringList TaskEditFormState::profileSubjects() const
{
    return m_store ? m_store->selectedSubjectTitles() : QStringList();
}

QStringList TaskEditFormState::profileExtraLearning() const
{
    return m_store ? m_store->selectedExtraLearningTitles() : QStringList();
}

void TaskEditFormState::setTitle(const QString &title)
{
    edit([&](TaskDraft &s) { s.title = title; });
}

QVariantList TaskEditFormState::typeOptions() const
{
    QVariantList list;
    if (!m_task)
        return list;
    for (const TaskType type : m_draft.typeOptions(curriculum(), profileSubjects())) {
        list.append(QVariantMap{{QStringLiteral("value"), type.rawValue()},
                                {QStringLiteral("title"), type.title()},
                                {QStringLiteral("symbol"), type.symbol()}});
    }
    return list;
}

void TaskEditFormState::setSelectedType(const QString &rawValue)
{
    const std::optional<TaskType> type = TaskType::fromRawValue(rawValue);
    if (!type || !m_task || *type == m_draft.selectedType)
        return;
    edit([&](TaskDraft &s) {
        if (s.selectType(*type, m_task, curriculum(), profileSubjects(), profileExtraLearning()))
            s.updateCourseSelection(courses(), units());
    });
    Q_EMIT optionsChanged();
}

QColor TaskEditFormState::typeTintLight() const
{
    return m_draft.selectedType.tint().light;
}

QColor TaskEditFormState::typeTintDark() const
{
    return m_draft.selectedType.tint().dark;
}

void TaskEditFormState::setCustomTypeName(const QString &name)
{
    edit([&](TaskDraft &s) { s.customTypeName = name; });
}

QString TaskEditFormState::customTypeNameLabel()
{
    return TindrelLocalization::preferredLocale().language() == QLocale::Chinese ? QStringLiteral("自定义类型名称")
                                                                                 : QStringLiteral("Custom Type Name");
}

QVariantList TaskEditFormState::subjectOptions() const
{
    QVariantList list;
    if (!m_task)
        return list;
    for (const QString &subject : m_draft.subjectOptions(curriculum(), profileSubjects(), profileExtraLearning())) {
        list.append(QVariantMap{{QStringLiteral("value"), subject},
                                {QStringLiteral("title"), TindrelFormat::subjectDisplayName(subject)}});
    }
    return list;
}

void TaskEditFormState::setSelectedSubject(const QString &subject)
{
    if (!m_task || subject == m_draft.selectedSubject)
        return;
    edit([&](TaskDraft &s) {
        s.selectedSubject = subject;
        s.updateCourseSelection(courses(), units());
    });
    Q_EMIT optionsChanged();
}

bool TaskEditFormState::hasSelectedCourse() const
{
    return m_draft.selectedCourse(courses()) != nullptr;
}

QString TaskEditFormState::selectedCourseName() const
{
    const TindrelCourse *course = m_draft.selectedCourse(courses());
    return course ? course->displayName() : QString();
}

QString TaskEditFormState::selectedCourseID() const
{
    return textOf(m_draft.selectedCourseID);
}

QVariantList TaskEditFormState::availableUnits() const
{
    QVariantList list;
    for (const TindrelUnit *unit : m_draft.availableUnits(units())) {
        list.append(QVariantMap{{QStringLiteral("id"), unit->id().toString(QUuid::WithoutBraces)},
                                {QStringLiteral("title"), unit->title()}});
    }
    return list;
}

QString TaskEditFormState::selectedUnitID() const
{
    return textOf(m_draft.selectedUnitID);
}

void TaskEditFormState::setSelectedUnitID(const QString &id)
{
    edit([&](TaskDraft &s) { s.selectedUnitID = uuidFrom(id); });
}

void TaskEditFormState::setDetail(const QString &detail)
{
    edit([&](TaskDraft &s) { s.detail = detail; });
}

void TaskEditFormState::setHasDeadline(bool on)
{
    if (!m_task || on == m_draft.hasDeadline || !canToggleDeadline())
        return;
    edit([&](TaskDraft &s) { s.hasDeadline = on; });
}

bool TaskEditFormState::canToggleDeadline() const
{
    // A repeating task keeps its deadline too.
    return m_task && !m_task->isRecurring() && m_draft.canToggleDeadline();
}

void TaskEditFormState::setDeadline(const QDateTime &date)
{
    if (!date.isValid())
        return;
    edit([&](TaskDraft &s) { s.deadline = Date::fromDateTime(date); });
}

void TaskEditFormState::setHasPlannedDate(bool on)
{
    edit([&](TaskDraft &s) { s.hasPlannedDate = on; });
}

void TaskEditFormState::setPlannedDate(const QDateTime &date)
{
    if (!date.isValid())
        return;
    edit([&](TaskDraft &s) { s.plannedDate = Date::fromDateTime(date); });
}

void TaskEditFormState::choosePriority(int rawValue)
{
    const std::optional<TaskPriority> priority = TaskPriority::fromRawValue(rawValue);
    if (!priority)
        return;
    edit([&](TaskDraft &s) {
        s.priority = *priority;
        s.priorityWasSelected = true;
    });
}

void TaskEditFormState::setEstimatedMinutes(int minutes)
{
    edit([&](TaskDraft &s) { s.estimatedMinutes = std::max(0, minutes); });
}

QString TaskEditFormState::reminderSummary() const
{
    if (m_draft.reminders.isEmpty())
        return ModelText::text("Not Set");
    return ModelText::format("reminder_count_format", {QVariant(qint64(m_draft.reminders.size()))});
}

bool TaskEditFormState::isRecurring() const
{
    return m_task && m_task->isRecurring();
}

QString TaskEditFormState::recurrenceSummary() const
{
    const Calendar calendar = m_services ? m_services->calendar() : Calendar();
    if (isRecurring() && m_task->recurrenceRule())
        return TaskRecurrenceSummary::withEnd(*m_task->recurrenceRule(), calendar);
    return m_draft.recurrenceRule ? TaskRecurrenceSummary::withEnd(*m_draft.recurrenceRule, calendar) : ModelText::text("Does Not Repeat");
}

void TaskEditFormState::setRecurrenceRule(const std::optional<TaskRecurrenceRule> &rule)
{
    if (isRecurring() || rule == m_draft.recurrenceRule)
        return;
    edit([&](TaskDraft &s) { s.setRecurrenceRule(rule); });
}

void TaskEditFormState::setReminders(const QList<TaskReminder> &reminders)
{
    edit([&](TaskDraft &s) { s.reminders = reminders; });
}

void TaskEditFormState::setTracksProgress(bool on)
{
    edit([&](TaskDraft &s) { s.tracksProgress = on; });
}

void TaskEditFormState::setProgressKind(const QString &rawValue)
{
    const std::optional<ProgressKind> kind = ProgressKind::fromRawValue(rawValue);
    if (!kind)
        return;
    edit([&](TaskDraft &s) { s.progressKind = *kind; });
}

QStringList TaskEditFormState::stageOptions() const
{
    return m_task ? m_draft.stageOptions(m_task) : QStringList();
}

QStringList TaskEditFormState::stageTitles() const
{
    QStringList titles = stageOptions();
    for (QString &title : titles)
        title = TaskType::localizedStageName(title);
    return titles;
}

void TaskEditFormState::setStageName(const QString &name)
{
    edit([&](TaskDraft &s) { s.stageName = name; });
}

void TaskEditFormState::setPercentageProgress(double fraction)
{
    if (!std::isfinite(fraction))
        return;
    edit([&](TaskDraft &s) { s.percentageProgress = std::clamp(std::round(fraction * 20) / 20, 0.0, 1.0); });
}

QString TaskEditFormState::percentText() const
{
    return TindrelFormat::percent(m_draft.percentageProgress);
}

QStringList TaskEditFormState::selectedTopicIDs() const
{
    QStringList ids;
    for (const QUuid &id : m_draft.selectedTopicIDs)
        ids.append(id.toString(QUuid::WithoutBraces));
    ids.sort();
    return ids;
}

void TaskEditFormState::toggleTopic(const QString &id)
{
    const std::optional<QUuid> topic = uuidFrom(id);
    if (!topic)
        return;
    edit([&](TaskDraft &s) {
        if (!s.selectedTopicIDs.remove(*topic))
            s.selectedTopicIDs.insert(*topic);
    });
}

void TaskEditFormState::setExamScope(const QString &scope)
{
    edit([&](TaskDraft &s) { s.examScope = scope; });
}

QVariant TaskEditFormState::targetScore() const
{
    return m_draft.targetScore ? QVariant(*m_draft.targetScore) : QVariant();
}

void TaskEditFormState::setTargetScore(const QVariant &score)
{
    std::optional<double> value;
    bool ok = false;
    const double number = score.toDouble(&ok);
    if (score.isValid() && !score.isNull() && ok && std::isfinite(number))
        value = number;
    edit([&](TaskDraft &s) { s.targetScore = value; });
}

void TaskEditFormState::setPastPaperTarget(int target)
{
    edit([&](TaskDraft &s) { s.setPastPaperTarget(target); });
}

void TaskEditFormState::setPastPapersCompleted(int completed)
{
    edit([&](TaskDraft &s) { s.setPastPapersCompleted(completed); });
}

void TaskEditFormState::setNotes(const QString &notes)
{
    edit([&](TaskDraft &s) { s.notes = notes; });
}

void TaskEditFormState::requestSave()
{
    if (!canSave())
        return;
    if (m_task->isRecurring()) {
        m_isShowingSeriesScope = true;
        Q_EMIT changed();
        return;
    }
    saveChanges(thisOccurrence);
}

void TaskEditFormState::saveChanges(int scope)
{
    m_isShowingSeriesScope = false;
    if (!canSave() || scope < thisOccurrence || scope > entireSeries || !context()) {
        Q_EMIT changed();
        return;
    }
    const TaskServices *services = m_services;
    SmartPriorityMarking *priority = services->priority();
    const TaskEditSaver saver([services] { return services->calendar(); }, services->persistence(), services->series(),
                              [priority](const QUuid &id) {
                                  if (priority)
                                      priority->markManual(id);
                              });
    QString failure;
    NotificationCenter::ObserverToken token = 0;
    NotificationCenter *center = services->notificationCenter();
    if (center) {
        token = center->addObserver(NotificationNames::taskPersistenceSaveFailed, nullptr,
                                          [&failure](const QString &, const QVariantMap &info) {
                                              failure = info.value(QStringLiteral("message")).toString();
                                          });
    }
    const auto scopes = std::array{RecurrenceEditScope::thisOccurrence, RecurrenceEditScope::thisAndFuture,
                                   RecurrenceEditScope::entireSeries};
    const TaskEditSaver::Outcome outcome = saver.save(m_draft, m_task, scopes[size_t(scope)], *context());
    if (center)
        center->removeObserver(token);

    if (outcome == TaskEditSaver::Outcome::saved) {
        m_errorMessage.clear();
        Q_EMIT changed();
        Q_EMIT saved();
        return;
    }
    // The save was rolled back; the form keeps every edit so the student can try again.
    const QString heading = TaskDetailText::text("Your changes were not saved.");
    m_errorMessage = failure.isEmpty() ? heading : heading + QLatin1Char(' ') + failure;
    Q_EMIT changed();
}

void TaskEditFormState::cancelSeriesScope()
{
    if (!m_isShowingSeriesScope)
        return;
    m_isShowingSeriesScope = false;
    Q_EMIT changed();
}

void TaskEditFormState::dismissError()
{
    if (m_errorMessage.isEmpty())
        return;
    m_errorMessage.clear();
    Q_EMIT changed();
}

ReminderConfigurationState *TaskEditFormState::makeReminderEditor()
{
    auto *editor = new ReminderConfigurationState();
    if (m_services) {
        const TaskServices *services = m_services;
        editor->setServices(services->scheduler(), services->clock(), [services] { return services->calendar(); });
    }
    editor->setUp(m_draft.reminders, m_draft.hasDeadline ? std::optional<Date>(m_draft.deadline) : std::nullopt);
    connect(editor, &ReminderConfigurationState::remindersChanged, this,
            [this, editor] { setReminders(editor->reminders()); });
    return editor;
}

RecurrenceDraftEditorState *TaskEditFormState::makeRecurrenceEditor()
{
    auto *editor = new RecurrenceDraftEditorState();
    const Calendar calendar = m_services ? m_services->calendar() : Calendar();
    editor->setUp(m_draft.recurrenceRule, m_draft.deadline, calendar);
    connect(editor, &RecurrenceDraftEditorState::ruleChanged, this, [this, editor] { setRecurrenceRule(editor->rule()); });
    return editor;
}

#include "moc_TaskEditFormState.cpp"
