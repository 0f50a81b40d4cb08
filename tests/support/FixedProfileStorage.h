#pragma once

#include "State/TindrelStorage.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

/** Profile storage that always holds Ana Lima's IB profile with `subjects`, and keeps nothing saved or cleared. */
inline TindrelStorage fixedProfileStorage(const QStringList &subjects)
{
    TindrelStorage storage;
    storage.loadProfile = [subjects] {
        return std::optional<LearningProfile>(LearningProfile{QStringLiteral("Ana Lima"), Curriculum::ib, subjects, {}, 0, 0});
    };
    storage.saveProfile = [](const LearningProfile &) {};
    storage.clearProfile = [] {};
    return storage;
}
