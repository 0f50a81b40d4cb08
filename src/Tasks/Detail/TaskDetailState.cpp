#include "Tasks/Detail/TaskDetailState.h"

#include "Models/ModelContext.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelUnit.h"
#include "State/TindrelStore.h"
#include "Reminders/ReminderConfigurationState.h"
#include "Tasks/Detail/TaskCompletionConfirmationState.h"
#include "Tasks/Services/TaskServices.h"
#include "Tasks/Detail/TaskDetailText.h"
#include "Tasks/Detail/TaskLinkPolicy.h"
#include "Tasks/Detail/TindrelDurationFormatter.h"
#include "Tasks/Scheduling/TindrelTaskOperations.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"
#include "Theme/TindrelFormat.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QUuid>
#include <QtGui/QDesktopServices>

#include <algorithm>
#include <cmath>

namespace {


QString idText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces);
}

QVariantMap row(const QString &icon, const QString &title, const QString &value, const QString &tint,
                bool chevron = false, const QString &action = {})
{
    return {{QStringLiteral("icon"), icon},   {QStringLiteral("title"), title},
            {QStringLiteral("value"), value}, {QStringLiteral("tint"), tint},
            {QStringLiteral("chevron"), chevron}, {QStringLiteral("action"), action}};
}

} // namespace

TaskDetailState::TaskDetailState(QObject *parent) : TaskViewModel(parent) {}

void TaskDetailState::setStoreObject(QObject *store)
{
    if (m_store == store)
        return;
    m_store = store;
    Q_EMIT storeChanged();
}

void TaskDetailState::taskReplaced()
{
    setOperationError({});
}

QString TaskDetailState::title() const
{
    const TindrelTask *t = task();
    return t ? t->title() : QString();
}

QString TaskDetailState::subjectText() const
{
    const TindrelTask *t = task();
    return t ? TindrelFormat::subjectDisplayName(t->subject()) : QString();
}

QString TaskDetailState::typeSymbol() const
{
    const TindrelTask *t = task();
    return t ? t->type().symbol() : TaskType(TaskType::custom).symbol();
}

QColor TaskDetailState::typeTintLight() const
{
    const TindrelTask *t = task();
    return (t ? t->type() : TaskType(TaskType::custom)).tint().light;
}

QColor TaskDetailState::typeTintDark() const
{
    const TindrelTask *t = task();
    return (t ? t->type() : TaskType(TaskType::custom)).tint().dark;
}

int TaskDetailState::priority() const
{
    const TindrelTask *t = task();
    return t ? int(t->priority().rawValue()) : 1;
}

QString TaskDetailState::priorityTitle() const
{
    return TaskPriority::fromRawValue(priority()).value_or(TaskPriority::medium).title();
}

QString TaskDetailState::prioritySymbol() const
{
    return TaskPriority::fromRawValue(priority()).value_or(TaskPriority::medium).symbol();
}

QColor TaskDetailState::priorityTintLight() const
{
    return TaskPriority::fromRawValue(priority()).value_or(TaskPriority::medium).tint().light;
}

QColor TaskDetailState::priorityTintDark() const
{
    return TaskPriority::fromRawValue(priority()).value_or(TaskPriority::medium).tint().dark;
}

bool TaskDetailState::isDeleted() const
{
    const TindrelTask *t = task();
    return t && t->isDeleted();
}

bool TaskDetailState::isPinned() const
{
    const TindrelTask *t = task();
    return t && t->isPinned();
}

bool TaskDetailState::isCompleted() const
{
    const TindrelTask *t = task();
    return t && t->isCompleted();
}

bool TaskDetailState::isArchived() const
{
    const TindrelTask *t = task();
    return t && t->isArchived();
}

bool TaskDetailState::isRecurring() const
{
    const TindrelTask *t = task();
    return t && t->isRecurring();
}

bool TaskDetailState::isSchoolTask() const
{
    const TindrelTask *t = task();
    return t && t->externalSource().has_value();
}

bool TaskDetailState::tracksProgress() const
{
    const TindrelTask *t = task();
    return t && t->tracksProgress();
}

bool TaskDetailState::isStageMode() const
{
    const TindrelTask *t = task();
    return t && t->progressState().isStage();
}

QString TaskDetailState::progressLabel() const
{
    const TindrelTask *t = task();
    return t ? t->progressState().label() : QString();
}

QString TaskDetailState::progressValueText() const
{
    const TindrelTask *t = task();
    if (!t)
        return {};
    const ProgressState state = t->progressState();
    if (state.isStage())
        return TaskType::localizedStageName(state.stageValue().value_or(QString()));
    return TindrelFormat::percent(t->percentageProgress());
}

double TaskDetailState::progressBarValue() const
{
    const TindrelTask *t = task();
    if (!t)
        return 0;
    if (t->progressState().isStage())
        return t->progressFraction();
    const double stored = t->percentageProgress();
    return std::isfinite(stored) ? std::clamp(stored, 0.0, 1.0) : 0.0;
}

QVariantList TaskDetailState::milestones() const
{
    const TindrelTask *t = task();
    if (!t)
        return {};
    const QList<AcademicMilestone> timeline = t->timeline();
    const auto current = std::find_if(timeline.cbegin(), timeline.cend(), [](const auto &m) { return !m.isCompleted; });
    QVariantList result;
    for (auto it = timeline.cbegin(); it != timeline.cend(); ++it) {
        result.append(QVariantMap{
            {QStringLiteral("id"), idText(it->id)},
            {QStringLiteral("title"), it->localizedTitle()},
            {QStringLiteral("dateText"), it->targetDate ? TindrelFormat::monthDay(*it->targetDate) : QString()},
            {QStringLiteral("completed"), it->isCompleted},
            {QStringLiteral("current"), it == current},
            {QStringLiteral("last"), std::next(it) == timeline.cend()},
        });
    }
    return result;
}

QVariantList TaskDetailState::overviewRows() const
{
    TindrelTask *t = task();
    ModelContext *c = context();
    if (!t || !c)
        return {};
    QVariantList rows;
    rows.append(row(QStringLiteral("square.grid.2x2.fill"), TaskDetailText::text("Type"), t->typeTitle(), QStringLiteral("type")));
    if (t->courseID()) {
        if (const TindrelCourse *course = c->record<TindrelCourse>(*t->courseID()))
            rows.append(row(QStringLiteral("book.pages.fill"), TaskDetailText::text("ManageBac Course"), course->displayName(),
                            QStringLiteral("blue"), true, QStringLiteral("course")));
    }
    if (t->unitID()) {
        if (const TindrelUnit *unit = c->record<TindrelUnit>(*t->unitID()))
            rows.append(row(QStringLiteral("square.stack.3d.up.fill"), TaskDetailText::text("Unit"), unit->title(), QStringLiteral("green")));
    }
    const QString deadline = t->hasDeadline() && t->deadline() ? TaskDetailText::longDate(*t->deadline(), false)
                                                               : TaskDetailText::text("No deadline");
    rows.append(row(QStringLiteral("calendar"), TaskDetailText::text("Deadline"), deadline, QStringLiteral("type")));
    const QString planned = t->plannedDate() ? TaskDetailText::longDate(*t->plannedDate(), false) : TaskDetailText::text("Not Planned");
    rows.append(row(QStringLiteral("calendar.badge.clock"), TaskDetailText::text("Planned Date"), planned, QStringLiteral("deepGreen")));
    rows.append(row(QStringLiteral("repeat"), TaskDetailText::text("Repeat"), t->recurrenceSummary(), QStringLiteral("blue")));
    // The overview draws the AI priority control in this row's place.
    rows.append(row(QStringLiteral("flag.fill"), TaskDetailText::text("Priority"), t->priority().title(), QStringLiteral("priority"),
                    false, QStringLiteral("priority")));
    rows.append(row(QStringLiteral("hourglass"), TaskDetailText::text("Estimated Time"), TindrelDurationFormatter::text(t->estimatedMinutes()),
                    QStringLiteral("amber")));
    if (t->externalSource() == ExternalTaskSource::manageBac) {
        if (t->isManageBacCompleted())
            rows.append(row(QStringLiteral("checkmark.seal"), QStringLiteral("ManageBac"), TaskDetailText::text("Completed"), QStringLiteral("green")));
        if (const std::optional<QString> summary = t->manageBacAssessmentSummary())
            rows.append(row(QStringLiteral("chart.bar.doc.horizontal.fill"), TaskDetailText::text("ManageBac Result"), *summary,
                            QStringLiteral("green")));
        const bool opens = TaskLinkPolicy::schoolAddress(t->externalURLString().value_or(QString()), schoolHost()).has_value();
        rows.append(opens ? row(QStringLiteral("building.columns.fill"), TaskDetailText::text("Source"), TaskDetailText::text("Open in ManageBac"),
                                QStringLiteral("blue"), true, QStringLiteral("source"))
                          : row(QStringLiteral("building.columns.fill"), TaskDetailText::text("Source"), QStringLiteral("ManageBac"),
                                QStringLiteral("blue")));
    }
    rows.append(row(QStringLiteral("bell.badge.fill"), TaskDetailText::text("Reminders"), t->reminderSummary(), QStringLiteral("amber"), true,
                    QStringLiteral("reminders")));
    rows.append(row(QStringLiteral("clock.fill"), TaskDetailText::text("Created"), TindrelFormat::monthDay(t->createdDate()),
                    QStringLiteral("deepGreen")));
    if (t->completedDate())
        rows.append(row(QStringLiteral("checkmark.circle.fill"), TaskDetailText::text("Completed"), TaskDetailText::longDate(*t->completedDate(), true),
                        QStringLiteral("green")));
    if (t->deletedDate())
        rows.append(row(QStringLiteral("trash.fill"), TaskDetailText::text("Deleted"), TaskDetailText::longDate(*t->deletedDate(), true),
                        QStringLiteral("red")));
    return rows;
}

ReminderConfigurationState *TaskDetailState::makeReminderEditor()
{
    TindrelTask *t = task();
    ModelContext *c = context();
    TaskServices *s = services();
    if (!t || !c || !s || !s->persistence())
        return nullptr;
    auto *editor = new ReminderConfigurationState();
    editor->setServices(s->scheduler(), s->clock(), [s] { return s->calendar(); });
    editor->setUpTask(t, [s, context = QPointer<ModelContext>(c)](TindrelTask &task) {
        if (context && s->persistence())
            s->persistence()->saveAndSynchronize(&task, *context);
    });
    return editor;
}

QVariantMap TaskDetailState::schoolResult() const
{
    const TindrelTask *t = task();
    if (!t)
        return {};
    const auto value = [](const auto &optional) { return optional ? QVariant(*optional) : QVariant(); };
    return {{QStringLiteral("externalSource"), t->externalSourceRawValue().value_or(QString())},
            {QStringLiteral("remoteStatus"), value(t->remoteStatusRawValue())},
            {QStringLiteral("remoteGrade"), value(t->remoteGradeText())},
            {QStringLiteral("remoteScoreEarned"), value(t->remoteScoreEarned())},
            {QStringLiteral("remoteScorePossible"), value(t->remoteScorePossible())}};
}

QString TaskDetailState::notesText() const
{
    const TindrelTask *t = task();
    return t && !t->notes().isEmpty() ? t->notes() : TaskDetailText::text("No Notes");
}

bool TaskDetailState::hasNotes() const
{
    const TindrelTask *t = task();
    return t && !t->notes().isEmpty();
}

QString TaskDetailState::completionTitle() const
{
    return isCompleted() ? TaskDetailText::text("Mark Incomplete") : TaskDetailText::text("Mark Complete");
}

QString TaskDetailState::completionSymbol() const
{
    return isCompleted() ? QStringLiteral("arrow.uturn.backward") : QStringLiteral("checkmark.circle.fill");
}

QString TaskDetailState::completionMessage() const
{
    const TindrelTask *t = task();
    return t ? TaskCompletionConfirmationState::message(*t) : QString();
}

QString TaskDetailState::archiveTitle() const
{
    return isArchived() ? TaskDetailText::text("Restore from Archive") : TaskDetailText::text("Archive");
}

QString TaskDetailState::archiveSymbol() const
{
    return isArchived() ? QStringLiteral("tray.and.arrow.up") : QStringLiteral("archivebox");
}

QString TaskDetailState::pinTitle() const
{
    return isPinned() ? TaskDetailText::text("Unpin Task") : TaskDetailText::text("Pin Task");
}

QString TaskDetailState::pinSymbol() const
{
    return isPinned() ? QStringLiteral("pin.slash") : QStringLiteral("pin");
}

QString TaskDetailState::deleteTitle() const
{
    return isRecurring() ? TaskDetailText::text("Delete Repeating Task") : TaskDetailText::text("Delete Task?");
}

QString TaskDetailState::deleteMessage() const
{
    return TaskDetailText::format("delete_task_confirmation_format", {title()});
}

QVariantList TaskDetailState::deleteOptions() const
{
    const auto option = [](const QString &text, RecurrenceEditScope scope) {
        return QVariantMap{{QStringLiteral("title"), text}, {QStringLiteral("scope"), int(scope)}};
    };
    if (!isRecurring())
        return {option(TaskDetailText::text("Delete"), RecurrenceEditScope::thisOccurrence)};
    return {option(TaskDetailText::text("Delete This Occurrence"), RecurrenceEditScope::thisOccurrence),
            option(TaskDetailText::text("Delete This and Future"), RecurrenceEditScope::thisAndFuture),
            option(TaskDetailText::text("Delete Entire Series"), RecurrenceEditScope::entireSeries)};
}

void TaskDetailState::appeared()
{
    TindrelTask *t = task();
    TaskServices *s = services();
    if (!t || !s || !s->persistence())
        return;
    const std::optional<QByteArray> before = t->timelineData();
    t->ensureTimeline();
    if (t->timelineData() != before)
        s->persistence()->save(*context());
}

void TaskDetailState::toggleMilestone(const QString &milestoneID)
{
    TindrelTask *t = task();
    TaskServices *s = services();
    if (!t || !s || !s->persistence())
        return;
    t->toggleMilestone(QUuid(milestoneID));
    s->persistence()->saveAndSynchronize(t, *context());
}

void TaskDetailState::togglePin()
{
    TindrelTask *t = task();
    TaskServices *s = services();
    if (!t || !s || !s->persistence())
        return;
    t->setIsPinned(!t->isPinned());
    s->persistence()->saveAndSynchronize(t, *context());
}

void TaskDetailState::toggleCompletion()
{
    TindrelTask *t = task();
    if (t && services())
        TaskCompletionConfirmationState::toggleCompletion(*t, *services());
}

void TaskDetailState::toggleArchive()
{
    TindrelTask *t = task();
    TaskServices *s = services();
    if (!t || !s || !s->persistence())
        return;
    t->setArchivedDate(t->isArchived() ? std::nullopt : std::optional<Date>(s->clock()->now()));
    s->persistence()->saveAndSynchronize(t, *context());
}

std::optional<QList<TindrelTask *>> TaskDetailState::allTasks()
{
    ModelContext *c = context();
    if (!c)
        return std::nullopt;
    StoreResult<QList<TindrelTask *>> all = c->fetch<TindrelTask>();
    if (!all) {
        setOperationError(all.error().description());
        return std::nullopt;
    }
    return *all;
}

bool TaskDetailState::deleteTask(int scope)
{
    TindrelTask *t = task();
    TaskServices *s = services();
    if (!t || !s || !s->operations() || scope < 0 || scope > int(RecurrenceEditScope::entireSeries))
        return false;
    const std::optional<QList<TindrelTask *>> all = allTasks();
    if (!all)
        return false;
    s->operations()->deleteTask(t, RecurrenceEditScope(scope), *all, *context(), qobject_cast<TindrelStore *>(m_store.data()));
    return true;
}

bool TaskDetailState::restore()
{
    TindrelTask *t = task();
    TaskServices *s = services();
    if (!t || !s || !s->operations())
        return false;
    s->operations()->restoreFromRecentlyDeleted({t}, *context());
    return true;
}

bool TaskDetailState::deletePermanently()
{
    TindrelTask *t = task();
    TaskServices *s = services();
    if (!t || !s || !s->operations())
        return false;
    const std::optional<QList<TindrelTask *>> all = allTasks();
    if (!all)
        return false;
    s->operations()->permanentlyDelete({t}, *all, *context());
    return true;
}

void TaskDetailState::clearOperationError()
{
    setOperationError({});
}

void TaskDetailState::setOperationError(const QString &error)
{
    if (m_operationError == error)
        return;
    m_operationError = error;
    Q_EMIT operationErrorChanged();
}

QString TaskDetailState::schoolHost() const
{
    TaskServices *s = services();
    const std::optional<TaskSchoolConnection> connection = s ? s->connection() : std::nullopt;
    return connection ? connection->schoolHost : QString();
}

bool TaskDetailState::openSource()
{
    const TindrelTask *t = task();
    if (!t)
        return false;
    const std::optional<QUrl> address = TaskLinkPolicy::schoolAddress(t->externalURLString().value_or(QString()), schoolHost());
    return address && QDesktopServices::openUrl(*address);
}

QString TaskDetailState::courseID() const
{
    const TindrelTask *t = task();
    ModelContext *c = context();
    if (!t || !c || !t->courseID())
        return {};
    return c->record<TindrelCourse>(*t->courseID()) ? idText(*t->courseID()) : QString();
}

#include "moc_TaskDetailState.cpp"
