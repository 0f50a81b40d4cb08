#include "BackupFixture.h"
#include "TestMain.h"

#include "Platform/TypedDefaults.h"
#include "Platform/NotificationNames.h"
#include "Tasks/Backup/AutomaticTaskBackup.h"
#include "Tasks/Backup/TaskBackupCodec.h"

#include <cmath>

using namespace Qt::StringLiterals;

class tst_automaticbackup : public QObject
{
    Q_OBJECT

    QString validText() const
    {
        auto task = makePlainTask(u"Kept"_s);
        return *TaskBackupCodec::json({task.get()}, {}, {}, {}, {}, backupClock()->now());
    }

private Q_SLOTS:
    void cleanup()
    {
        QDir(supportFolder()).removeRecursively();
        TypedDefaults &defaults = *backupDefaults();
        defaults.remove(AutomaticTaskBackup::legacyDefaultsKey());
        (void)defaults.sync();
    }

    void livesInTheProductFolder()
    {
        QCOMPARE(automaticBackup().fileURL(),
                 QDir(supportFolder()).filePath(u"Tindrel/AutomaticBackup.json"_s));
    }

    void nothingStored()
    {
        QVERIFY(!automaticBackup().isAvailable());
        auto content = automaticBackup().content(Calendar());
        QVERIFY(!content);
        QCOMPARE(content.error().backupError(), std::optional<TaskBackupError>(TaskBackupError::emptyBackup));
        QVERIFY(automaticBackup().clear());
    }

    void legacyTextMovesIntoTheFileOnFirstRead()
    {
        TypedDefaults &defaults = *backupDefaults();
        defaults.setText(AutomaticTaskBackup::legacyDefaultsKey(), validText());
        QVERIFY(automaticBackup().isAvailable());
        auto content = automaticBackup().content(Calendar());
        QVERIFY(content);
        QCOMPARE(content->tasks.front().task->title(), u"Kept"_s);
        QVERIFY(QFileInfo::exists(automaticBackup().fileURL()));
        QVERIFY(defaults.text(AutomaticTaskBackup::legacyDefaultsKey()).isAbsent());
    }

    void legacyTextStaysWhenTheMoveFails()
    {
        TypedDefaults &defaults = *backupDefaults();
        defaults.setText(AutomaticTaskBackup::legacyDefaultsKey(), validText());
        blockFolder(QFileInfo(automaticBackup().fileURL()).absolutePath());
        auto content = automaticBackup().content(Calendar());
        QVERIFY(content);
        QVERIFY(defaults.text(AutomaticTaskBackup::legacyDefaultsKey()).value);
    }

    void fileWinsOverLegacyText()
    {
        TypedDefaults &defaults = *backupDefaults();
        defaults.setText(u"other.key"_s, u"x"_s);
        QVERIFY(AutomaticTaskBackup::write(u"file text"_s, automaticBackup().fileURL()));
        defaults.setText(u"legacy.test"_s, u"legacy text"_s);
        auto text = AutomaticTaskBackup::read(automaticBackup().fileURL(), defaults, u"legacy.test"_s);
        QCOMPARE(*text, u"file text"_s);
        QVERIFY(defaults.text(u"legacy.test"_s).value);
    }

    void emptyFileContentIsRefused()
    {
        QVERIFY(AutomaticTaskBackup::write(*TaskBackupCodec::json({}, {}, {}, {}, {}, backupClock()->now()), automaticBackup().fileURL()));
        QCOMPARE(automaticBackup().content(Calendar()).error().backupError(),
                 std::optional<TaskBackupError>(TaskBackupError::emptyBackup));
    }

    void saveReplacesTheBackupAndRemovesTheLegacyText()
    {
        TypedDefaults &defaults = *backupDefaults();
        defaults.setText(AutomaticTaskBackup::legacyDefaultsKey(), u"old"_s);
        NoticeRecorder notices;
        auto first = makePlainTask(u"First"_s);
        automaticBackup().save({first.get()}, {}, {}, {}, {});
        // Each backup carries the time of the clock it was given, not the wall clock.
        backupClock()->advance(3600);
        auto second = makePlainTask(u"Second"_s);
        automaticBackup().save({second.get()}, {}, {}, {}, {});
        auto content = automaticBackup().content(Calendar());
        QCOMPARE(content->tasks.size(), size_t(1));
        QCOMPARE(content->tasks.front().task->title(), u"Second"_s);
        const auto records = TaskBackupCodec::records(QString::fromUtf8(fileBytes(automaticBackup().fileURL())));
        QCOMPARE(records->exportedAt, backupClock()->now());
        QVERIFY(defaults.text(AutomaticTaskBackup::legacyDefaultsKey()).isAbsent());
        QCOMPARE(notices.notices.size(), 0);
    }

    void failedWriteIsAnnouncedAndKeepsTheLegacyText()
    {
        TypedDefaults &defaults = *backupDefaults();
        defaults.setText(AutomaticTaskBackup::legacyDefaultsKey(), u"old"_s);
        blockFolder(QFileInfo(automaticBackup().fileURL()).absolutePath());
        NoticeRecorder notices;
        auto task = makePlainTask(u"T"_s);
        automaticBackup().save({task.get()}, {}, {}, {}, {});
        QCOMPARE(notices.count(NotificationNames::taskPersistenceSaveFailed), 1);
        QCOMPARE(notices.notices.first().second.value(u"backup"_s), QVariant(true));
        QVERIFY(!notices.notices.first().second.value(u"message"_s).toString().isEmpty());
        QCOMPARE(defaults.text(AutomaticTaskBackup::legacyDefaultsKey()).value, std::optional<QString>(u"old"_s));
    }

    void textThatCannotBeBuiltIsAnnouncedNotSilent()
    {
        auto kept = makePlainTask(u"Kept"_s);
        automaticBackup().save({kept.get()}, {}, {}, {}, {});
        const QByteArray before = fileBytes(automaticBackup().fileURL());
        NoticeRecorder notices;
        auto broken = makePlainTask(u"Broken"_s);
        broken->setPercentageProgress(std::nan(""));
        automaticBackup().save({broken.get()}, {}, {}, {}, {});
        QCOMPARE(notices.count(NotificationNames::taskPersistenceSaveFailed), 1);
        QCOMPARE(notices.notices.first().second.value(u"backup"_s), QVariant(true));
        QCOMPARE(fileBytes(automaticBackup().fileURL()), before);
    }

    void clearRemovesFileAndLegacyText()
    {
        TypedDefaults &defaults = *backupDefaults();
        defaults.setText(AutomaticTaskBackup::legacyDefaultsKey(), u"old"_s);
        QVERIFY(AutomaticTaskBackup::write(validText(), automaticBackup().fileURL()));
        QVERIFY(automaticBackup().clear());
        QVERIFY(!automaticBackup().isAvailable());
    }
};

TINDREL_TEST_MAIN(tst_automaticbackup)
#include "tst_automaticbackup.moc"
