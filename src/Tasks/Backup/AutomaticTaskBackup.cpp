#include "Tasks/Backup/AutomaticTaskBackup.h"

#include "Platform/AppPaths.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/TypedDefaults.h"
#include "Tasks/Backup/BackupFiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringDecoder>

namespace {

void removeLegacyText(TypedDefaults &defaults, const QString &key)
{
    defaults.remove(key);
    (void)defaults.sync();
}

} // namespace

AutomaticTaskBackup::AutomaticTaskBackup(QString dataHome, NotificationCenter *notifications,
                                         std::shared_ptr<TypedDefaults> defaults, Clock *clock)
    : m_dataHome(std::move(dataHome)), m_notifications(notifications), m_defaults(std::move(defaults)), m_clock(clock)
{
}

AutomaticTaskBackup::~AutomaticTaskBackup() = default;

QString AutomaticTaskBackup::legacyDefaultsKey()
{
    return QStringLiteral("tindrel.automaticTaskBackup");
}

QString AutomaticTaskBackup::fileURL() const
{
    return QDir(m_dataHome).filePath(AppPaths::productFolderName + QStringLiteral("/AutomaticBackup.json"));
}

bool AutomaticTaskBackup::isAvailable() const
{
    return QFileInfo::exists(fileURL()) || m_defaults->text(legacyDefaultsKey()).value.has_value();
}

bool AutomaticTaskBackup::holdsData(const Calendar &calendar) const
{
    // A backup of nothing is a line of envelope; one record makes the text larger than this, so a
    // larger backup is not read at every look at the Data tab.
    constexpr qint64 emptyBackupBound = 4096;
    QString text;
    const QFileInfo file(fileURL());
    if (file.exists()) {
        if (file.size() > emptyBackupBound)
            return true;
        auto bytes = BackupFiles::readFile(file.filePath());
        if (!bytes)
            return true;
        text = QString::fromUtf8(*bytes);
    } else if (const auto legacy = m_defaults->text(legacyDefaultsKey()).value) {
        if (legacy->size() > emptyBackupBound)
            return true;
        text = *legacy;
    } else {
        return false;
    }
    const auto decoded = TaskBackupCodec::content(text, true, calendar);
    return !decoded || !decoded->isEmpty();
}

BackupResult<TindrelBackupContent> AutomaticTaskBackup::content(const Calendar &calendar) const
{
    auto text = read(fileURL(), *m_defaults, legacyDefaultsKey());
    if (!text)
        return Failure{text.error()};
    return TaskBackupCodec::content(*text, false, calendar);
}

BackupResult<void> AutomaticTaskBackup::clear() const
{
    if (auto removed = BackupFiles::removeFile(fileURL()); !removed)
        return removed;
    removeLegacyText(*m_defaults, legacyDefaultsKey());
    return {};
}

BackupResult<void> AutomaticTaskBackup::write(const QString &text, const QString &path)
{
    return BackupFiles::writeAtomically(path, text.toUtf8());
}

BackupResult<QString> AutomaticTaskBackup::read(const QString &path, TypedDefaults &defaults, const QString &legacyKey)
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

void AutomaticTaskBackup::save(const QList<TindrelTask *> &tasks, const QList<TindrelCourse *> &courses,
                               const QList<TindrelUnit *> &units, const QList<TindrelTopic *> &topics,
                               const QList<TindrelAssessment *> &assessments) const
{
    // A backup that cannot be built is reported like a failed write: the operation that asked for
    // it is about to change data, and the student must learn that the previous backup is the one kept.
    const auto text = TaskBackupCodec::json(tasks, courses, units, topics, assessments, m_clock->now());
    if (!text) {
        BackupFiles::postSaveFailed(m_notifications, text.error().localizedDescription(), true);
        return;
    }
    if (const auto written = write(*text, fileURL()); !written) {
        BackupFiles::postSaveFailed(m_notifications, written.error().localizedDescription(), true);
        return;
    }
    removeLegacyText(*m_defaults, legacyDefaultsKey());
}
