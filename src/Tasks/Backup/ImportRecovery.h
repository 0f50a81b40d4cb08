#pragma once

#include "Models/Curriculum.h"
#include "Models/LearningProfile.h"
#include "Models/TindrelMessage.h"
#include "Models/TindrelScheduleEvent.h"
#include "Models/TindrelTeacher.h"
#include "Platform/Date.h"
#include "Platform/NotificationCenter.h"
#include "Tasks/Backup/TaskBackupError.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <functional>
#include <memory>
#include <optional>

class AutomaticTaskBackup;
class Calendar;
class Clock;
class ModelContext;
class TindrelTask;

/**
 * The recovery snapshot of all learning data that every bulk import writes first, "LatestImport.json":
 * begin/failed around an import, restore of the latest snapshot, and clearing of all learning data.
 * The composition root builds one over the application's folder, its notification centre, clock,
 * calendar and automatic backup; the backup import reaches the last two through it.
 */
class ImportRecovery : public QObject
{
    Q_OBJECT

public:
    /** What begin() hands to failed(): the file it wrote and the exact bytes it replaced. */
    struct Ticket
    {
        QString destination;
        std::optional<QByteArray> previous;
    };

    /** The whole file: a backup text of the five record kinds, the school records and the profile's choices. */
    struct Snapshot
    {
        QString content;
        /** The school's records, field by field as their field lists declare. */
        QList<TindrelTeacherValues> teachers;
        QList<TindrelMessageValues> messages;
        QList<TindrelScheduleEventValues> lessons;
        std::optional<QStringList> subjects;
        std::optional<Curriculum> curriculum;
        Date createdAt;

        /** Compact JSON, dates as seconds since 2001, optional fields left out; nothing for a non-finite date. */
        [[nodiscard]] std::optional<QByteArray> toJson() const;
        /** Any missing required key, wrong type, unknown curriculum or bad identifier refuses the whole file. */
        [[nodiscard]] static std::optional<Snapshot> fromJson(const QByteArray &bytes);
    };

    /**
     * The services of neighbouring subsystems that recovery uses on the application's own store;
     * the composition root fills them. Left empty: no profile is captured, no connection is
     * forgotten, no reminders are reconciled.
     */
    struct Services
    {
        std::function<std::optional<LearningProfile>()> loadProfile;
        /** Forgets the stored school connection and announces it. */
        std::function<void()> forgetSchoolConnection;
        /** Rebuilds the pending task reminders from the given tasks (none: no reminder stays pending). */
        std::function<void(const QList<TindrelTask *> &)> reconcileReminders;
        /**
         * Signs out of the school site (its web profile's cookies and storage), with the connection
         * forgotten: a later connection must not land in the previous student's session.
         */
        std::function<void()> forgetSchoolSignIn;
    };

    /** Recovery for the application whose folder is `applicationFolder` (where the live store lives). */
    ImportRecovery(QString applicationFolder, NotificationCenter *notifications, std::shared_ptr<Clock> clock,
                   std::function<Calendar()> calendar, const AutomaticTaskBackup *automaticBackup,
                   QObject *parent = nullptr);
    ~ImportRecovery() override;

    void setServices(Services services) { m_services = std::move(services); }
    /** Set by the school connection's services, which sign out of the site the way their disconnect does. */
    void setForgetSchoolSignIn(std::function<void()> forget) { m_services.forgetSchoolSignIn = std::move(forget); }
    [[nodiscard]] NotificationCenter *notifications() const { return m_notifications; }
    /** The calendar the user's days are read in, as it is now. */
    [[nodiscard]] Calendar calendar() const;
    [[nodiscard]] const AutomaticTaskBackup &automaticBackup() const { return *m_automaticBackup; }

    /** "LatestImport.json" in the application's folder; looks at nothing on disk. */
    [[nodiscard]] QString url() const;
    /** A store kept in a file (not in memory). */
    [[nodiscard]] static bool isPersistent(const ModelContext &context);
    /** The application's own store: a file in the folder of url(). */
    [[nodiscard]] bool isLiveStore(const ModelContext &context) const;

    /** The encoded snapshot of everything the context holds; a store that does not read whole gives none. */
    [[nodiscard]] BackupResult<QByteArray> capture(ModelContext &context) const;
    /** Writes a new snapshot beside the store; nothing (and no ticket) for a store in memory. */
    [[nodiscard]] BackupResult<std::optional<Ticket>> begin(ModelContext &context) const;
    /** Puts the replaced snapshot back (or removes the new one); a failure is announced, never returned. */
    void failed(const std::optional<Ticket> &ticket) const;
    /** Replaces all learning data by the snapshot (the given bytes, else the file at url()). */
    [[nodiscard]] BackupResult<Snapshot> restore(ModelContext &context,
                                                 const std::optional<QByteArray> &data = std::nullopt) const;
    /** Deletes all learning data, then (for the live store) the connection, the snapshot and the automatic backup. */
    [[nodiscard]] BackupResult<void> clear(ModelContext &context) const;

private:
    QString m_applicationFolder;
    QPointer<NotificationCenter> m_notifications;
    std::shared_ptr<Clock> m_clock;
    std::function<Calendar()> m_calendar;
    const AutomaticTaskBackup *m_automaticBackup;
    Services m_services;
};
