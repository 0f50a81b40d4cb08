#include "Create/TaskCreationScreens.h"

#include "Create/CreateRecords.h"
#include "Create/CreateTaskChooserState.h"
#include "Create/CreateTaskFormState.h"
#include "Create/CreateText.h"
#include "Create/QuickCreateTaskState.h"
#include "Models/ProgressKind.h"
#include "State/TindrelStore.h"
#include "Models/TaskPriority.h"
#include "Platform/Clock.h"
#include "Recurrence/RecurrenceDraftEditorState.h"
#include "Reminders/ReminderConfigurationState.h"
#include "Tasks/Detail/TindrelDurationFormatter.h"
#include "Tasks/Services/TaskServices.h"
#include "Theme/TindrelFormat.h"
#include "Theme/TindrelQmlSingleton.h"

#include <QtQml/QQmlEngine>

TaskCreationScreens::TaskCreationScreens(TaskServices *services, QObject *parent) : QObject(parent), m_services(services)
{
}

TaskCreationScreens *TaskCreationScreens::create(QQmlEngine *engine, QJSEngine *)
{
    return new TaskCreationScreens(TindrelQml::provided<TaskServices>(engine), engine);
}

QVariantList TaskCreationScreens::priorities()
{
    QVariantList list;
    for (const TaskPriority priority : TaskPriority::allCases())
        list.append(QVariantMap{{QStringLiteral("value"), int(priority.rawValue())},
                                {QStringLiteral("title"), priority.title()},
                                {QStringLiteral("symbol"), priority.symbol()}});
    return list;
}

QVariantList TaskCreationScreens::estimatedTimes()
{
    QVariantList list;
    for (int minutes : {0, 15, 30, 45, 60, 90, 120, 180, 240})
        list.append(QVariantMap{{QStringLiteral("minutes"), minutes}, {QStringLiteral("text"), TindrelDurationFormatter::text(minutes)}});
    return list;
}

QVariantList TaskCreationScreens::progressKinds()
{
    QVariantList list;
    for (const ProgressKind kind : ProgressKind::allCases())
        list.append(QVariantMap{{QStringLiteral("value"), kind.rawValue()}, {QStringLiteral("title"), kind.title()}});
    return list;
}

QString TaskCreationScreens::descriptionTitle()
{
    return CreateText::text("Task Description");
}

QObject *TaskCreationScreens::handOver(QObject *state)
{
    QQmlEngine::setObjectOwnership(state, QQmlEngine::JavaScriptOwnership);
    return state;
}

TaskServices *TaskCreationScreens::services() const
{
    // The data opens after QML made this singleton: until then no screen state is made.
    return CreateRecords::canCreateTasks(m_services) ? m_services.data() : nullptr;
}

QObject *TaskCreationScreens::chooser(QObject *store)
{
    if (auto *given = qobject_cast<TindrelStore *>(store))
        return handOver(new CreateTaskChooserState(*given));
    TaskServices *ready = services();
    return ready ? handOver(new CreateTaskChooserState(*ready->store())) : nullptr;
}

QObject *TaskCreationScreens::form(const QString &type)
{
    const auto taskType = TaskType::fromRawValue(type);
    TaskServices *ready = services();
    if (!ready || !taskType)
        return nullptr;
    return handOver(new CreateTaskFormState(*taskType, *ready));
}

QObject *TaskCreationScreens::quickEntry()
{
    TaskServices *ready = services();
    return ready ? handOver(new QuickCreateTaskState(*ready)) : nullptr;
}

QObject *TaskCreationScreens::reminderEditor(QObject *form)
{
    auto *state = qobject_cast<CreateTaskFormState *>(form);
    TaskServices *services = this->services();
    if (!state || !services)
        return nullptr;
    auto *editor = new ReminderConfigurationState();
    editor->setServices(services->scheduler(), services->clock(), [services] { return services->calendar(); });
    // The form's deadline only while its switch is on: without one, only custom reminders apply.
    editor->setUp(state->reminders(), state->hasDeadline() ? std::optional<Date>(state->deadline()) : std::nullopt);
    connect(editor, &ReminderConfigurationState::remindersChanged, state, [state, editor] { state->setReminders(editor->reminders()); });
    return handOver(editor);
}

QObject *TaskCreationScreens::recurrenceEditor(QObject *form)
{
    auto *state = qobject_cast<CreateTaskFormState *>(form);
    TaskServices *ready = services();
    if (!state || !ready)
        return nullptr;
    auto *editor = new RecurrenceDraftEditorState();
    // The series starts at the deadline date, also while the deadline switch is off.
    editor->setUp(state->recurrenceRule(), state->deadline(), ready->calendar());
    connect(editor, &RecurrenceDraftEditorState::ruleChanged, state, [state, editor] { state->setRecurrenceRule(editor->rule()); });
    return handOver(editor);
}

QVariantMap TaskCreationScreens::typeInfo(const QString &type) const
{
    const auto taskType = TaskType::fromRawValue(type);
    if (!taskType)
        return {};
    const ModelColor tint = taskType->tint();
    return {{QStringLiteral("title"), taskType->title()},
            {QStringLiteral("symbol"), taskType->symbol()},
            {QStringLiteral("tintLight"), tint.light},
            {QStringLiteral("tintDark"), tint.dark},
            {QStringLiteral("titlePlaceholder"), taskType->titlePlaceholder()},
            {QStringLiteral("stageOptions"), taskType->stageOptions()}};
}

QString TaskCreationScreens::subjectDisplayName(const QString &subject) const
{
    return TindrelFormat::subjectDisplayName(subject);
}

QString TaskCreationScreens::percentText(double fraction) const
{
    return TindrelFormat::percent(fraction);
}

QDateTime TaskCreationScreens::now() const
{
    TaskServices *ready = services();
    return ready ? ready->clock()->now().toDateTime() : QDateTime();
}
