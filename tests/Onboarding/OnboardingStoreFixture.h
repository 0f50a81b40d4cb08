#pragma once

#include "Platform/TypedDefaults.h"
#include "State/TindrelStore.h"

#include <QtCore/QTemporaryDir>

/** A store on a temporary defaults file whose profile saves are recorded instead of written. */
struct OnboardingStoreFixture
{
    QTemporaryDir folder;
    std::shared_ptr<TypedDefaults> defaults = std::make_shared<TypedDefaults>(folder.filePath(QStringLiteral("d.ini")));
    QList<LearningProfile> saves;
    std::unique_ptr<TindrelStore> store;

    OnboardingStoreFixture()
    {
        TindrelStorage storage;
        storage.loadProfile = [] { return std::optional<LearningProfile>(); };
        storage.saveProfile = [this](const LearningProfile &profile) { saves.append(profile); };
        storage.clearProfile = [] {};
        store = std::make_unique<TindrelStore>(storage, true, defaults,
                                               [](std::chrono::milliseconds, QObject *, std::function<void()>) {});
    }
};
