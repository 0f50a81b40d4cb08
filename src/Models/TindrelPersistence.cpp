#include "Models/TindrelPersistence.h"

#include "Models/TindrelAssessment.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelMessage.h"
#include "Models/TindrelResourceLink.h"
#include "Models/TindrelScheduleEvent.h"
#include "Models/TindrelSubtask.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTeacher.h"
#include "Models/TindrelTopic.h"
#include "Models/TindrelUnit.h"
#include "Platform/AppPaths.h"
#include "Platform/Log.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

#include <sqlite3.h>

Q_LOGGING_CATEGORY(lcPersistence, "tindrel.models.persistence")

namespace {

bool existsAt(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

Failure<StoreError> folderError(const QString &reason)
{
    return {StoreError{StoreError::Code::fileSystem, reason + u'.'}};
}

/** Removes the temporary copy on every way out; a failing removal is of no concern. */
struct TemporaryFile
{
    QString path;
    ~TemporaryFile() { QFile::remove(path); }
};

/** Closes the legacy connection and finalises its statement on every way out. */
struct LegacyConnection
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *statement = nullptr;
    ~LegacyConnection()
    {
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
};

StoreResult<QString> adoptLegacyStore(const QString &legacyPath, const QString &folder, const QString &storePath)
{
    LegacyConnection legacy;
    if (sqlite3_open_v2(QFile::encodeName(legacyPath).constData(), &legacy.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return Failure{StoreError::corruptFile()};
    if (sqlite3_prepare_v2(legacy.db, "SELECT name FROM sqlite_master WHERE type='table' AND name='ZTINDRELTASK'", -1,
                           &legacy.statement, nullptr)
        != SQLITE_OK)
        return Failure{StoreError::corruptFile()};
    switch (sqlite3_step(legacy.statement)) {
    case SQLITE_DONE:
        return storePath;
    case SQLITE_ROW:
        sqlite3_finalize(legacy.statement);
        legacy.statement = nullptr;
        break;
    default:
        return Failure{StoreError::corruptFile()};
    }

    TemporaryFile temporary{
        QDir(folder).filePath(QStringLiteral("migration-%1.store").arg(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()))};
    sqlite3 *copy = nullptr;
    if (sqlite3_open(QFile::encodeName(temporary.path).constData(), &copy) != SQLITE_OK) {
        sqlite3_close(copy);
        return Failure{StoreError::fileWriteFailed()};
    }
    sqlite3_backup *backup = sqlite3_backup_init(copy, "main", legacy.db, "main");
    if (!backup) {
        sqlite3_close(copy);
        return Failure{StoreError::corruptFile()};
    }
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    sqlite3_close(copy);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK)
        return Failure{StoreError::corruptFile()};
    if (!QFile::rename(temporary.path, storePath))
        return Failure{StoreError{StoreError::Code::fileSystem,
                                  QStringLiteral("Could not move “%1” to “%2”.").arg(temporary.path, storePath)}};
    QFile::setPermissions(storePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return storePath;
}

/**
 * Earlier versions made the folder and the store with the umask's modes, so a student's tasks
 * could be readable by every account on the machine; each start takes that access away again.
 */
void makeStorePrivate(const QString &storePath)
{
    const QString folder = QFileInfo(storePath).absolutePath();
    for (const QString &path : {folder, storePath, storePath + QStringLiteral("-wal"), storePath + QStringLiteral("-shm"),
                                storePath + QStringLiteral("-journal")}) {
        if (!AppPaths::makePrivate(path))
            logFailure(lcPersistence(), QStringLiteral("make the data folder private"), path);
    }
}

} // namespace

const QList<const EntityDescriptor *> &TindrelPersistence::models()
{
    static const QList<const EntityDescriptor *> list{
        &TindrelTask::entityDescriptor(),          &TindrelCourse::entityDescriptor(),
        &TindrelUnit::entityDescriptor(),          &TindrelTeacher::entityDescriptor(),
        &TindrelMessage::entityDescriptor(),       &TindrelScheduleEvent::entityDescriptor(),
        &TindrelSubtask::entityDescriptor(),       &TindrelResourceLink::entityDescriptor(),
        &TindrelTopic::entityDescriptor(),         &TindrelAssessment::entityDescriptor(),
    };
    return list;
}

StoreResult<QString> TindrelPersistence::prepareStore(const QString &base)
{
    // The store folder never carries an edition suffix, so the identifier does not matter here.
    const QString folder = AppPaths(base, AppPaths::defaultIdentifier).storeFolder();
    const QString storePath = QDir(folder).filePath(QStringLiteral("Tindrel.store"));
    if (Result<void> created = AppPaths::ensureFolder(folder); !created)
        return folderError(created.error());
    if (existsAt(storePath))
        return storePath;
    const QString legacyPath = QDir(base).filePath(QStringLiteral("default.store"));
    if (!existsAt(legacyPath))
        return storePath;
    return adoptLegacyStore(legacyPath, folder, storePath);
}

StoreResult<std::unique_ptr<ModelContainer>> TindrelPersistence::makeContainer(const QString &base,
                                                                               std::shared_ptr<Clock> clock)
{
    StoreResult<ModelContainer::File> file = openStoreFile(base);
    if (!file)
        return Failure{file.error()};
    return ModelContainer::adopt(std::move(file.value()), models(), std::move(clock));
}

StoreResult<ModelContainer::File> TindrelPersistence::openStoreFile(const QString &base)
{
    if (base.isEmpty())
        return folderError(QStringLiteral("The data folder could not be found"));
    if (Result<void> created = AppPaths::ensureFolder(base); !created)
        return folderError(created.error());
    StoreResult<QString> path = prepareStore(base);
    if (!path)
        return Failure{path.error()};
    makeStorePrivate(path.value());
    return ModelContainer::openFile(path.value(), models());
}
