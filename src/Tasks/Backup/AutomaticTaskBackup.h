#pragma once

#include "Tasks/Backup/TaskBackupCodec.h"
#include "Tasks/Backup/TaskBackupError.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

class Calendar;
class Clock;
class NotificationCenter;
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
 * The composition root builds one over the data folder, the notification centre, the user
 * defaults and the clock that stamps each backup.
 */
class AutomaticTaskBackup
{
public:
    AutomaticTaskBackup(QString dataHome, NotificationCenter *notifications, std::shared_ptr<TypedDefaults> defaults,
                        Clock *clock);
    ~AutomaticTaskBackup();

    [[nodiscard]] static QString legacyDefaultsKey();
    /** The file's location: always the folder "Tindrel", whatever the edition. */
    [[nodiscard]] QString fileURL() const;

    /** A file exists, or the defaults hold a text under the legacy key. */
    [[nodiscard]] bool isAvailable() const;
    /**
     * Whether restoring it would bring anything back: not a backup of an empty home (the one an
     * import into a fresh home writes). A backup that does not read counts as holding data, so
     * its restore can say what is wrong with it.
     */
    [[nodiscard]] bool holdsData(const Calendar &calendar) const;
    /** The decoded automatic backup (empty content refused); `emptyBackup` when there is none. */
    [[nodiscard]] BackupResult<TindrelBackupContent> content(const Calendar &calendar) const;
    /** Removes the file (a failure is returned and the legacy key stays), then the legacy key. */
    [[nodiscard]] BackupResult<void> clear() const;

    /** Creates the file's folder, then writes the text's UTF-8 bytes atomically. */
    [[nodiscard]] static BackupResult<void> write(const QString &text, const QString &path);
    /**
     * The file's text when it exists; otherwise the legacy text, moved into the file (the key is
     * removed only once the write is confirmed); `emptyBackup` when there is neither.
     */
    [[nodiscard]] static BackupResult<QString> read(const QString &path, TypedDefaults &defaults,
                                                    const QString &legacyKey);

    /**
     * Writes a new automatic backup of the given objects; never fails its caller. A text that cannot
     * be built or a failed write is announced through "TindrelTaskPersistence.saveFailed" with
     * "backup" true and the previous backup stays; a confirmed write removes the legacy key.
     */
    void save(const QList<TindrelTask *> &tasks, const QList<TindrelCourse *> &courses,
              const QList<TindrelUnit *> &units, const QList<TindrelTopic *> &topics,
              const QList<TindrelAssessment *> &assessments) const;

private:
    QString m_dataHome;
    QPointer<NotificationCenter> m_notifications;
    std::shared_ptr<TypedDefaults> m_defaults;
    Clock *m_clock;
};
