#include "Tasks/AutomaticTaskBackup.h"

#include "Platform/AppPaths.h"
#include "Platform/TypedDefaults.h"
#include "Tasks/BackupFiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStringDecoder>

namespace AutomaticTaskBackup {

namespace {

void removeLegacyText(TypedDefaults &defaults, const QString &key)
{
    defaults.remove(key);
    (void)defaults.sync();
}

} // namespace

QString legacyDefaultsKey()
{
    return QStringLiteral("tindrel.automaticTaskBackup");
}

QString fileURL()
{
    return QDir(BackupFiles::supportFolder())
        .filePath(AppPaths::productFolderName + QStringLiteral("/AutomaticBackup.json"));
}

bool isAvailable()
{
    if (QFileInfo::exists(fileURL()))
        return true;
    TypedDefaults defaults;
    return defaults.text(legacyDefaultsKey()).value.has_value();
}

BackupResult<TindrelBackupContent> content()
{
    TypedDefaults defaults;
    auto text = read(fileURL(), defaults, legacyDefaultsKey());
    if (!text)
        return Failure{text.error()};
    return TaskBackupCodec::content(*text, false);
}

BackupResult<void> clear()
{
    if (auto removed = BackupFiles::removeFile(fileURL()); !removed)
        return removed;
    TypedDefaults defaults;
    removeLegacyText(defaults, legacyDefaultsKey());
    return {};
}

BackupResult<void> write(const QString &text, const QString &path)
{
    return BackupFiles::writeAtomically(path, text.toUtf8());
}

BackupResult<QString> read(const QString &path, TypedDefaults &defaults, const QString &legacyKey)
{
    if (QFileInfo::exists(path)) {
        auto bytes = BackupFiles::readFile(path);
        if (!bytes)
            return Failure{bytes.error()};
        QStringDecoder decoder(QStringDecoder::Utf8);
        QString text = decoder.decode(*bytes);
        if (decoder.hasError())
            return Failure{BackupFailure::other(QCoreApplication::translate(
                "AutomaticTaskBackup", "The automatic backup could not be read as UTF-8 text."))};
        return text;
    }
    const auto legacy = defaults.text(legacyKey);
    if (!legacy.value)
        return Failure{BackupFailure(TaskBackupError::emptyBackup)};
    // The key goes only once the file holds the text; a failed move is tried again next time.
    if (write(*legacy.value, path))
        removeLegacyText(defaults, legacyKey);
    return *legacy.value;
}

void save(const QList<TindrelTask *> &tasks, const QList<TindrelCourse *> &courses, const QList<TindrelUnit *> &units,
          const QList<TindrelTopic *> &topics, const QList<TindrelAssessment *> &assessments)
{
    // A backup that cannot be built is reported like a failed write: the operation that asked for
    // it is about to change data, and the student must learn that the previous backup is the one kept.
    const auto text = TaskBackupCodec::json(tasks, courses, units, topics, assessments);
    if (!text) {
        BackupFiles::postSaveFailed(text.error().localizedDescription(), true);
        return;
    }
    if (const auto written = write(*text, fileURL()); !written) {
        BackupFiles::postSaveFailed(written.error().localizedDescription(), true);
        return;
    }
    TypedDefaults defaults;
    removeLegacyText(defaults, legacyDefaultsKey());
}

} // namespace AutomaticTaskBackup
