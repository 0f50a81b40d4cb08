#pragma once

#include "Models/ModelContainer.h"
#include "Models/ModelContext.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"

#include <QtCore/QTemporaryDir>

#include <memory>

/** A store file holding one saved task, the task persistence over it and a count of its failure notices. */
struct StoredTaskFixture
{
    QTemporaryDir folder;
    ManualClock clock{Date::fromUnixTime(1772352000)};
    NotificationCenter posts;
    TindrelTaskPersistence persistence{nullptr, &posts};
    std::unique_ptr<ModelContainer> container;
    TindrelTask *task = nullptr;
    int failures = 0;

    StoredTaskFixture(const QString &title, const QString &subject, double progress)
    {
        container = std::move(*TindrelPersistence::makeContainer(folder.path()));
        posts.addObserver(NotificationNames::taskPersistenceSaveFailed, nullptr,
                          [this](const QString &, const QVariantMap &) { ++failures; });
        task = context().insert(std::make_unique<TindrelTask>(
            QUuid::createUuid(), title, subject, TaskType::assignment, std::nullopt, false, true,
            ProgressState::percentage(progress), QString(), clock.now(), false, std::nullopt, 1, std::nullopt));
        if (!persistence.save(context()))
            qFatal("fixture not saved");
    }

    ModelContext &context() { return *container->mainContext(); }
};
