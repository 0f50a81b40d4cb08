#include "BackupFixture.h"
#include "TestMain.h"

#include "Platform/TypedDefaults.h"
#include "Platform/NotificationNames.h"
#include "Tasks/AutomaticTaskBackup.h"
#include "Tasks/TaskBackupCodec.h"

#include <cmath>

using namespace Qt::StringLiterals;

class tst_automaticbackup : public QObject
{
    Q_OBJECT

    QString validText() const
    {
        auto task = makePlainTask(u"Kept"_s);
        return *TaskBackupCodec::json({task.get()}, {}, {}, {}, {});
    }

private Q_SLOTS:
    void cleanup()
    {
        QDir(BackupFiles::supportFolder()).removeRecursively();
        TypedDefaults defaults;
        defaults.remove(AutomaticTaskBackup::legacyDefaultsKey());
        (void)defaults.sync();
    }

    void livesInTheProductFolder()
    {
        QCOMPARE(AutomaticTaskBackup::fileURL(),
                 QDir(BackupFiles::supportFolder()).filePath(u"Tindrel/AutomaticBackup.json"_s));
    }

    void nothingStored()
    {
        QVERIFY(!AutomaticTaskBackup::isAvailable());
        auto content = AutomaticTaskBackup::content();
        QVERIFY(!content);
        QCOMPARE(content.error().backupError(), std::optional<TaskBackupError>(TaskBackupError::emptyBackup));
        QVERIFY(AutomaticTaskBackup::clear());
    }

    void legacyTextMovesIntoTheFileOnFirstRead()
    {
        TypedDefaults defaults;
        defaults.setText(AutomaticTaskBackup::legacyDefaultsKey(), validText());
        QVERIFY(AutomaticTaskBackup::isAvailable());
        auto content = AutomaticTaskBackup::content();
        QVERIFY(content);
        QCOMPARE(content->tasks.front().task->title(), u"Kept"_s);
        QVERIFY(QFileInfo::exists(AutomaticTaskBackup::fileURL()));
        QVERIFY(defaults.text(AutomaticTaskBackup::legacyDefaultsKey()).isAbsent());
    }

    void legacyTextStaysWhenTheMoveFails()
    {
        TypedDefaults defaults;
        defaults.setText(AutomaticTaskBackup::legacyDefaultsKey(), validText());
        blockFolder(QFileInfo(AutomaticTaskBackup::fileURL()).absolutePath());
        auto content = AutomaticTaskBackup::content();
        QVERIFY(content);
        QVERIFY(defaults.text(AutomaticTaskBackup::legacyDefaultsKey()).value);
    }

    void fileWinsOverLegacyText()
    {
        TypedDefaults defaults;
        defaults.setText(u"other.key"_s, u"x"_s);
        QVERIFY(AutomaticTaskBackup::write(u"file text"_s, AutomaticTaskBackup::fileURL()));
        defaults.setText(u"legacy.test"_s, u"legacy text"_s);
        auto text = AutomaticTaskBackup::read(AutomaticTaskBackup::fileURL(), defaults, u"legacy.test"_s);
        QCOMPARE(*text, u"file text"_s);
        QVERIFY(defaults.text(u"legacy.test"_s).value);
    }

    void emptyFileContentIsRefused()
    {
        QVERIFY(AutomaticTaskBackup::write(*TaskBackupCodec::json({}, {}, {}, {}, {}), AutomaticTaskBackup::fileURL()));
        QCOMPARE(AutomaticTaskBackup::content().error().backupError(),
                 std::optional<TaskBackupError>(TaskBackupError::emptyBackup));
    }

    void saveReplacesTheBackupAndRemovesTheLegacyText()
    {
        TypedDefaults defaults;
        defaults.setText(AutomaticTaskBackup::legacyDefaultsKey(), u"old"_s);
        NoticeRecorder notices;
        auto first = makePlainTask(u"First"_s);
        AutomaticTaskBackup::save({first.get()}, {}, {}, {}, {});
        auto second = makePlainTask(u"Second"_s);
        AutomaticTaskBackup::save({second.get()}, {}, {}, {}, {});
        auto content = AutomaticTaskBackup::content();
        QCOMPARE(content->tasks.size(), size_t(1));
        QCOMPARE(content->tasks.front().task->title(), u"Second"_s);
        QVERIFY(defaults.text(AutomaticTaskBackup::legacyDefaultsKey()).isAbsent());
        QCOMPARE(notices.notices.size(), 0);
    }

    void failedWriteIsAnnouncedAndKeepsTheLegacyText()
    {
        TypedDefaults defaults;
        defaults.setText(AutomaticTaskBackup::legacyDefaultsKey(), u"old"_s);
        blockFolder(QFileInfo(AutomaticTaskBackup::fileURL()).absolutePath());
        NoticeRecorder notices;
        auto task = makePlainTask(u"T"_s);
        AutomaticTaskBackup::save({task.get()}, {}, {}, {}, {});
        QCOMPARE(notices.count(NotificationNames::taskPersistenceSaveFailed), 1);
        QCOMPARE(notices.notices.first().second.value(u"backup"_s), QVariant(true));
        QVERIFY(!notices.notices.first().second.value(u"message"_s).toString().isEmpty());
        QCOMPARE(defaults.text(AutomaticTaskBackup::legacyDefaultsKey()).value, std::optional<QString>(u"old"_s));
    }

    void textThatCannotBeBuiltIsAnnouncedNotSilent()
    {
        auto kept = makePlainTask(u"Kept"_s);
        AutomaticTaskBackup::save({kept.get()}, {}, {}, {}, {});
        const QByteArray before = fileBytes(AutomaticTaskBackup::fileURL());
        NoticeRecorder notices;
        auto broken = makePlainTask(u"Broken"_s);
        broken->setPercentageProgress(std::nan(""));
        AutomaticTaskBackup::save({broken.get()}, {}, {}, {}, {});
        QCOMPARE(notices.count(NotificationNames::taskPersistenceSaveFailed), 1);
        QCOMPARE(notices.notices.first().second.value(u"backup"_s), QVariant(true));
        QCOMPARE(fileBytes(AutomaticTaskBackup::fileURL()), before);
    }

    void clearRemovesFileAndLegacyText()
    {
        TypedDefaults defaults;
        defaults.setText(AutomaticTaskBackup::legacyDefaultsKey(), u"old"_s);
        QVERIFY(AutomaticTaskBackup::write(validText(), AutomaticTaskBackup::fileURL()));
        QVERIFY(AutomaticTaskBackup::clear());
        QVERIFY(!AutomaticTaskBackup::isAvailable());
    }
};

TINDREL_TEST_MAIN(tst_automaticbackup)
#include "tst_automaticbackup.moc"
