#include "Platform/NotificationCenter.h"
#include "State/OpenedFile.h"
#include "State/RootContentState.h"
#include "RefusingBackupImport.h"
#include "State/ShellAlertQueue.h"
#include "State/TindrelStore.h"

#include "TestMain.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include "Platform/TypedDefaults.h"
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

namespace {
const QString plainTitle = QStringLiteral("Unable to Save Changes");
const QString plainMessage =
    QStringLiteral("Your changes could not be saved and were reverted. Check available storage and try again.");
const QString backupTitle = QStringLiteral("Backup Failed");
const QString backupMessage =
    QStringLiteral("The previous backup was kept. Check available storage before making further changes.");

/** An importer that behaves like the real one: a failing automatic backup is posted mid-import. */
class FakeImport final : public SharedBackupImport
{
public:
    Outcome outcome = Imported{3, 2};
    std::function<void()> duringImport;
    QStringList paths;
    Outcome importFile(const QString &localPath) override
    {
        paths.append(localPath);
        if (duringImport)
            duringImport();
        return outcome;
    }
};
} // namespace

class tst_shellalerts : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::shared_ptr<TypedDefaults> m_defaults;

    std::unique_ptr<TindrelStore> makeStore(bool dashboard)
    {
        TindrelStorage storage;
        storage.loadProfile = [dashboard]() -> std::optional<LearningProfile> {
            if (!dashboard)
                return std::nullopt;
            return LearningProfile{QStringLiteral("Ana"), Curriculum::ib, {}, {}, 12, 15};
        };
        storage.saveProfile = [](const LearningProfile &) {};
        return std::make_unique<TindrelStore>(storage, true, m_defaults);
    }
    QString backupFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("backup.json"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("{}");
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_defaults = std::make_shared<TypedDefaults>(m_dir.filePath(QStringLiteral("d.ini")));
    }

    void saveFailureTexts_data()
    {
        QTest::addColumn<QVariantMap>("userInfo");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");

        QTest::newRow("no user information") << QVariantMap() << plainTitle << plainMessage;
        QTest::newRow("with a message") << QVariantMap{{"message", "Disk full"}} << plainTitle
                                        << plainMessage + QStringLiteral("\n\nDisk full");
        QTest::newRow("backup with a message") << QVariantMap{{"backup", true}, {"message", "Disk full"}} << backupTitle
                                               << backupMessage + QStringLiteral("\n\nDisk full");
        QTest::newRow("backup false") << QVariantMap{{"backup", false}} << plainTitle << plainMessage;
        QTest::newRow("backup as text is ignored") << QVariantMap{{"backup", QStringLiteral("true")}} << plainTitle
                                                   << plainMessage;
        QTest::newRow("message of another type is ignored") << QVariantMap{{"message", 42}} << plainTitle << plainMessage;
        QTest::newRow("a detail holding %@ is shown as it is") << QVariantMap{{"message", "50%@ %1"}} << plainTitle
                                                               << plainMessage + QStringLiteral("\n\n50%@ %1");
    }
    void saveFailureTexts()
    {
        QFETCH(QVariantMap, userInfo);
        QFETCH(QString, title);
        QFETCH(QString, message);
        const ShellAlert alert = ShellAlerts::saveFailure(userInfo);
        QCOMPARE(alert.title, title);
        QCOMPARE(alert.message, message);
    }

    void profileFailureDoesNotSayReverted()
    {
        const ShellAlert alert = ShellAlerts::saveFailure(
            {{TindrelStorage::profileFailureInfoKey(), true}, {QStringLiteral("message"), QStringLiteral("Read-only")}});
        QVERIFY(alert.title != plainTitle);
        QVERIFY(!alert.message.contains(QStringLiteral("reverted")));
        QVERIFY(alert.message.endsWith(QStringLiteral("\n\nRead-only")));
    }

    void importAlertTexts()
    {
        const ShellAlert complete = ShellAlerts::importComplete(3, 2);
        QCOMPARE(complete.title, QStringLiteral("Import Complete"));
        QCOMPARE(complete.message, QStringLiteral("Imported 3 tasks. Skipped 2 duplicates."));
        // Counts carry the language's digit grouping.
        QCOMPARE(ShellAlerts::importComplete(10000, 1200).message,
                 QStringLiteral("Imported 10,000 tasks. Skipped 1,200 duplicates."));
        // The description is one argument, filled once.
        const ShellAlert failed = ShellAlerts::importFailure(QStringLiteral("Wrong File"), QStringLiteral("%@ and %1$@"));
        QCOMPARE(failed.title, QStringLiteral("Wrong File"));
        QCOMPARE(failed.message, QStringLiteral("%@ and %1$@"));
    }

    void queueShowsAlertsInTurn()
    {
        ShellAlertQueue queue;
        QSignalSpy changed(&queue, &ShellAlertQueue::currentChanged);
        QVERIFY(!queue.isShowing());
        queue.present({QStringLiteral("A"), QStringLiteral("a")});
        queue.present({QStringLiteral("B"), QStringLiteral("b")});
        QCOMPARE(queue.title(), QStringLiteral("A"));
        QCOMPARE(changed.count(), 1);
        queue.dismiss();
        QCOMPARE(queue.title(), QStringLiteral("B"));
        QCOMPARE(queue.message(), QStringLiteral("b"));
        queue.dismiss();
        QVERIFY(!queue.isShowing());
        queue.dismiss();
        QCOMPARE(changed.count(), 3);
    }

    void backupFailureDuringImportIsNotReplaced()
    {
        auto store = makeStore(true);
        FakeImport importer;
        NotificationCenter center;
        RootContentState root(store.get(), &importer, &center);
        // As the importer does when the automatic backup cannot be written.
        importer.duringImport = [&] {
            center.post(QStringLiteral("TindrelTaskPersistence.saveFailed"), {{"backup", true}, {"message", "No space"}});
        };
        root.importSharedBackup(backupFile());
        QCOMPARE(root.alerts()->pending().size(), 2);
        QCOMPARE(root.alerts()->title(), backupTitle);
        root.alerts()->dismiss();
        QCOMPARE(root.alerts()->title(), QStringLiteral("Import Complete"));
    }

    void importByPhase_data()
    {
        QTest::addColumn<bool>("dashboard");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("tabAfter");
        QTest::addColumn<QString>("title");
        QTest::newRow("dashboard selects the tasks page") << true << false << int(MainTab::tasks) << "Import Complete";
        QTest::newRow("onboarding leaves the tab") << false << false << int(MainTab::home) << "Import Complete";
        QTest::newRow("failure changes nothing") << true << true << int(MainTab::home) << "Backup Data Missing";
    }
    void importByPhase()
    {
        QFETCH(bool, dashboard);
        QFETCH(bool, fails);
        QFETCH(int, tabAfter);
        QFETCH(QString, title);
        auto store = makeStore(dashboard);
        const auto phaseBefore = store->phase();
        FakeImport importer;
        if (fails)
            importer.outcome = SharedBackupImport::Failed{QStringLiteral("Backup Data Missing"), QStringLiteral("Empty.")};
        RootContentState root(store.get(), &importer, nullptr);
        root.importSharedBackup(QUrl::fromLocalFile(backupFile()).toString());
        QCOMPARE(importer.paths.size(), 1);
        QCOMPARE(int(store->selectedTab()), tabAfter);
        QCOMPARE(store->phase(), phaseBefore);
        QCOMPARE(root.alerts()->title(), title);
    }

    void longImportShowsProgressFirst()
    {
        auto store = makeStore(true);
        FakeImport importer;
        RootContentState root(store.get(), &importer, nullptr);
        const QString large = m_dir.filePath(QStringLiteral("large backup.json"));
        QFile file(large);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(RootContentState::longImportSize));
        file.close();
        QSignalSpy importing(&root, &RootContentState::importingChanged);
        root.importSharedBackup(large);
        // The progress comes first; the import runs once the window could draw it.
        QVERIFY(root.isImporting());
        QCOMPARE(root.importingMessage(), QStringLiteral("Importing “large backup.json”…"));
        QVERIFY(importer.paths.isEmpty());
        root.importSharedBackup(backupFile()); // a file opened meanwhile waits its turn
        QVERIFY(importer.paths.isEmpty());
        QTRY_VERIFY(!root.isImporting());
        QCOMPARE(importer.paths, (QStringList{QFileInfo(large).canonicalFilePath(),
                                              QFileInfo(backupFile()).canonicalFilePath()}));
        QCOMPARE(root.alerts()->title(), QStringLiteral("Import Complete"));
        QVERIFY(importing.count() >= 3);
        // A small file is imported at once, without progress.
        root.importSharedBackup(backupFile());
        QCOMPARE(importer.paths.size(), 3);
        QVERIFY(!root.isImporting());
    }

    void refusedFilesNeverReachTheImporter_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::newRow("folder") << m_dir.path();
        QTest::newRow("missing") << m_dir.filePath(QStringLiteral("nope.json"));
        QTest::newRow("device") << QStringLiteral("/dev/null");
        QTest::newRow("remote URL") << QStringLiteral("https://example.com/backup.json");
        QTest::newRow("file URL with a host") << QStringLiteral("file://server/share/backup.json");
        QTest::newRow("empty") << QString();
    }
    void refusedFilesNeverReachTheImporter()
    {
        QFETCH(QString, argument);
        auto store = makeStore(true);
        FakeImport importer;
        RootContentState root(store.get(), &importer, nullptr);
        root.importSharedBackup(argument);
        QVERIFY(importer.paths.isEmpty());
        QCOMPARE(root.alerts()->title(), QStringLiteral("File Read Failed"));
    }

    void sizeCapAndLinks()
    {
        const QString path = backupFile();
        QCOMPARE(OpenedFile::acceptedPath(path, 2), std::optional(QFileInfo(path).canonicalFilePath()));
        QCOMPARE(OpenedFile::acceptedPath(path, 1), std::nullopt);
        const QString link = m_dir.filePath(QStringLiteral("link.json"));
        QVERIFY(QFile::link(path, link));
        QCOMPARE(OpenedFile::acceptedPath(link), std::optional(QFileInfo(path).canonicalFilePath()));
        const QString folderLink = m_dir.filePath(QStringLiteral("folder-link"));
        QVERIFY(QFile::link(m_dir.path(), folderLink));
        QCOMPARE(OpenedFile::acceptedPath(folderLink), std::nullopt);
    }

    // A profile that does not read is said, with the name it was kept under, before the new start.
    void damagedProfileIsSaidBeforeTheNewStart()
    {
        const QString path = m_dir.filePath(QStringLiteral("damaged/LearningProfile.json"));
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a profile");
        file.close();
        TindrelStore store(TindrelStorage::persistent(path, m_defaults, {}), true, m_defaults);
        RefusingBackupImport importer;
        RootContentState root(&store, &importer, nullptr);
        QCOMPARE(root.page(), QStringLiteral("welcome"));
        QVERIFY(root.alerts()->isShowing());
        QCOMPARE(root.alerts()->title(), QStringLiteral("Profile Could Not Be Read"));
        QVERIFY2(root.alerts()->message().contains(*store.setAsideProfile()), qPrintable(root.alerts()->message()));
        QVERIFY(QFileInfo::exists(QFileInfo(path).dir().filePath(*store.setAsideProfile())));
    }

    void routingAndAppearance()
    {
        auto store = makeStore(false);
        RefusingBackupImport importer;
        RootContentState root(store.get(), &importer, nullptr);
        QSignalSpy page(&root, &RootContentState::pageChanged);
        QCOMPARE(root.page(), QStringLiteral("welcome"));
        QVERIFY(root.usesOnboardingBackground());
        root.welcomeCompleted();
        QCOMPARE(root.page(), QStringLiteral("features"));
        root.featureIntroContinued();
        QCOMPARE(root.page(), QStringLiteral("name"));
        store->updateUserName(QStringLiteral("Ana"));
        store->createLearningSpace();
        QCOMPARE(root.page(), QStringLiteral("dashboard"));
        QVERIFY(!root.usesOnboardingBackground());
        QCOMPARE(page.count(), 3);
        QVERIFY(root.isEnteringLearningSpace());
        QVERIFY(!root.animatesPhaseChanges());
        root.finishEntrance();
        QVERIFY(!root.isEnteringLearningSpace());

        QSignalSpy appearance(&root, &RootContentState::appearanceChanged);
        store->updateAppearance([](TindrelAppearanceSettings &s) {
            s.displayMode = TindrelDisplayMode::dark;
            s.accent = TindrelAccent::green;
        });
        QCOMPARE(appearance.count(), 1);
        QCOMPARE(root.displayMode(), QStringLiteral("dark"));
        QCOMPARE(root.tintDark(), TindrelAccent(TindrelAccent::green).color().dark);
    }
};

TINDREL_TEST_MAIN(tst_shellalerts)
#include "tst_shellalerts.moc"
