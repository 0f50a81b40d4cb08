#pragma once

#include "Intelligence/Priority/AISmartPriorityState.h"
#include "Models/ModelContainer.h"
#include "Models/ModelContext.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/TypedDefaults.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"

#include <QtCore/QTemporaryDir>

#include <memory>

/** A real store with tasks, the defaults, and the smart-priority record in a temporary AI state folder. */
struct PriorityFixture
{
    QTemporaryDir dir;
    ManualClock clock{Date(800000000.0)};
    NotificationCenter center;
    TindrelTaskPersistence persistence{nullptr, &center};
    std::unique_ptr<ModelContainer> container;
    std::shared_ptr<TypedDefaults> defaults;
    QString root = dir.filePath(QStringLiteral("AI/State"));

    PriorityFixture()
    {
        container = std::move(ModelContainer::open(dir.filePath(QStringLiteral("Tindrel.store")), TindrelPersistence::models()).value());
        defaults = std::make_shared<TypedDefaults>(dir.filePath(QStringLiteral("defaults.ini")));
    }
    ModelContext &context() const { return *container->mainContext(); }
    TindrelTask *add(const QString &title, std::optional<Date> deadline, qint64 importance = 0, TaskType type = TaskType::assignment)
    {
        TindrelTask *task = context().insert(std::make_unique<TindrelTask>(
            QUuid::createUuid(), title, QStringLiteral("Physics"), type, deadline, deadline.has_value(), true,
            ProgressState::percentage(0), QString(), clock.now(), false, std::nullopt, importance, std::nullopt));
        if (!context().save())
            qFatal("not saved");
        return task;
    }
    Date inHours(double hours) const { return clock.now().addingSeconds(hours * 3600); }
    QString file() const { return root + QStringLiteral("/smart-priority.json"); }
};
