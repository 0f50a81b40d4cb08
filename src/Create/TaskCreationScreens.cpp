#include "Create/TaskCreationScreens.h"

#include "Create/CreateTaskChooserState.h"
#include "Create/CreateTaskFormState.h"
#include "Create/CreateText.h"
#include "Create/QuickCreateTaskState.h"
#include "Create/TaskCreationEnvironment.h"
#include "Models/ProgressKind.h"
#include "State/TindrelStore.h"
#include "Models/TaskPriority.h"
#include "Tasks/Detail/TindrelDurationFormatter.h"
#include "Theme/TindrelFormat.h"
#include "Theme/TindrelQmlSingleton.h"

#include <QtQml/QQmlEngine>

TaskCreationScreens::TaskCreationScreens(TaskCreationEnvironment *environment, QObject *parent)
    : QObject(parent), m_environment(environment)
{
}

TaskCreationScreens *TaskCreationScreens::create(QQmlEngine *engine, QJSEngine *)
{
    return new TaskCreationScreens(TindrelQml::provided<TaskCreationEnvironment>(engine), engine);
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

TaskCreationEnvironment *TaskCreationScreens::environment() const
{
    // The data opens after QML made this singleton: until then no screen state is made.
    return m_environment && m_environment->isReady() ? m_environment.data() : nullptr;
}

QObject *TaskCreationScreens::chooser(QObject *store)
{
    if (auto *given = qobject_cast<TindrelStore *>(store))
        return handOver(new CreateTaskChooserState(*given));
    TaskCreationEnvironment *env = environment();
    return env ? handOver(new CreateTaskChooserState(env->store())) : nullptr;
}

QObject *TaskCreationScreens::form(const QString &type)
{
    const auto taskType = TaskType::fromRawValue(type);
    TaskCreationEnvironment *env = environment();
    if (!env || !taskType)
        return nullptr;
    return handOver(new CreateTaskFormState(*taskType, *env));
}

QObject *TaskCreationScreens::quickEntry()
{
    TaskCreationEnvironment *env = environment();
    return env ? handOver(new QuickCreateTaskState(*env)) : nullptr;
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
