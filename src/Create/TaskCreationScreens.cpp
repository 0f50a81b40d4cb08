#include "Create/TaskCreationScreens.h"

#include "Create/CreateRecords.h"
#include "Create/CreateText.h"
#include "Models/ProgressKind.h"
#include "Models/TaskPriority.h"
#include "Platform/Clock.h"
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

TaskServices *TaskCreationScreens::services() const
{
    // The data opens after QML made this singleton: until then no screen state is made.
    return CreateRecords::canCreateTasks(m_services) ? m_services.data() : nullptr;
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

#include "moc_TaskCreationScreens.cpp"
