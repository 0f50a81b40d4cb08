#pragma once

#include "Models/ModelContainer.h"
#include "Models/PersistentModel.h"
#include "Models/StoreError.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

/** The on-disk store: its ten record types, its file, the one-time adoption of a legacy store. */
namespace TindrelPersistence {

/** The record types in schema order: task, course, unit, teacher, message, lesson, subtask, link, topic, assessment. */
[[nodiscard]] const QList<const EntityDescriptor *> &models();

/**
 * The store file base/"Tindrel"/"Tindrel.store", its folder created when missing. When no store
 * file exists yet and base/"default.store" holds the task table, that legacy file is copied into
 * place with SQLite's online backup (it is only ever read).
 */
[[nodiscard]] StoreResult<QString> prepareStore(const QString &base);

/**
 * The container over the prepared store file under `base` (the user's data folder, XDG data
 * home, in the application), its records taking the time from `clock`.
 */
[[nodiscard]] StoreResult<std::unique_ptr<ModelContainer>> makeContainer(const QString &base,
                                                                         std::shared_ptr<Clock> clock = {});

/** What `makeContainer` does before it makes the container: on any thread (see `ModelContainer::File`). */
[[nodiscard]] StoreResult<ModelContainer::File> openStoreFile(const QString &base);

} // namespace TindrelPersistence
