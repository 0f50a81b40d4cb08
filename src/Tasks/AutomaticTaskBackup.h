#pragma once

#include "Tasks/TaskBackupCodec.h"
#include "Tasks/TaskBackupError.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

class TypedDefaults;
class TindrelAssessment;
class TindrelCourse;
class TindrelTask;
class TindrelTopic;
class TindrelUnit;

/**
 * The one backup written just before a destructive operation: "AutomaticBackup.json" in the folder
 * "Tindrel" of the data folder (never the edition folder), with the text that earlier versions kept
 * under the defaults key "tindrel.automaticTaskBackup" moved into it on first read.
 */
namespace AutomaticTaskBackup {

[[nodiscard]] QString legacyDefaultsKey();
/** The file's location: always the folder "Tindrel", whatever the edition. */
[[nodiscard]] QString fileURL();

/** A file exists, or the standard defaults hold a text under the legacy key. */
[[nodiscard]] bool isAvailable();
/** The decoded automatic backup (empty content refused); `emptyBackup` when there is none. */
[[nodiscard]] BackupResult<TindrelBackupContent> content();
/** Removes the file (a failure is returned and the legacy key stays), then the legacy key. */
[[nodiscard]] BackupResult<void> clear();

/** Creates the file's folder, then writes the text's UTF-8 bytes atomically. */
[[nodiscard]] BackupResult<void> write(const QString &text, const QString &path);
/**
 * The file's text when it exists; otherwise the legacy text, moved into the file (the key is
 * removed only once the write is confirmed); `emptyBackup` when there is neither.
 */
[[nodiscard]] BackupResult<QString> read(const QString &path, TypedDefaults &defaults, const QString &legacyKey);

/**
 * Writes a new automatic backup of the given objects; never fails its caller. A text that cannot
 * be built or a failed write is announced through "TindrelTaskPersistence.saveFailed" with
 * "backup" true and the previous backup stays; a confirmed write removes the legacy key.
 */
void save(const QList<TindrelTask *> &tasks, const QList<TindrelCourse *> &courses, const QList<TindrelUnit *> &units,
          const QList<TindrelTopic *> &topics, const QList<TindrelAssessment *> &assessments);

} // namespace AutomaticTaskBackup
