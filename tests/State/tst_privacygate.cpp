#include "Models/TindrelPersistence.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Platform/TypedDefaults.h"
#include "State/DataWorkspace.h"
#include "State/PrivacyGate.h"
#include "State/ShellState.h"
#include "State/SoftwareUpdaterControl.h"
#include "RefusingBackupImport.h"
#include "State/TindrelStorage.h"

#include "TestMain.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

namespace {

/** An updater that can never check, as one whose framework failed to start. */
class NeverCheckingUpdater : public SoftwareUpdaterControl
{
public:
    [[nodiscard]] bool canCheckForUpdates() const override { return false; }
    void start() override {}
    void checkForUpdates() override {}
};

} // namespace

class tst_privacygate : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::shared_ptr<TypedDefaults> freshDefaults()
    {
        static int n = 0;
        return std::make_shared<TypedDefaults>(m_dir.filePath(QStringLiteral("defaults-%1.ini").arg(++n)));
    }
    static std::unique_ptr<ModelContainer> openStore(const QTemporaryDir &folder)
    {
        auto container = ModelContainer::open(folder.filePath(QStringLiteral("Tindrel.store")), TindrelPersistence::models());
        return container ? std::move(container.value()) : nullptr;
    }

private Q_SLOTS:
    void consentDue_data()
    {
        QTest::addColumn<QVariant>("revision");
        QTest::addColumn<QVariant>("seenVersion");
        QTest::addColumn<bool>("hasProfile");
        QTest::addColumn<bool>("due");
        QTest::addColumn<bool>("upgrade");

        QTest::newRow("first launch") << QVariant() << QVariant() << false << true << false;
        QTest::newRow("revision 0, profile of an earlier version") << QVariant(0) << QVariant() << true << true << true;
        QTest::newRow("revision 1 is an upgrade") << QVariant(1) << QVariant("2.3.0") << false << true << true;
        QTest::newRow("revision 2, this release") << QVariant(2) << QVariant("2.3.0") << false << false << true;
        QTest::newRow("revision 2, other release") << QVariant(2) << QVariant("2.2.0") << false << true << true;
        QTest::newRow("revision 3 compares the version only") << QVariant(3) << QVariant("2.3.0") << false << false << true;
        QTest::newRow("revision 3, other release") << QVariant(3) << QVariant("2.3") << false << true << true;
        QTest::newRow("negative revision") << QVariant(-4) << QVariant("2.3.0") << false << true << false;
        QTest::newRow("revision stored as text reads as 0") << QVariant("2") << QVariant("2.3.0") << false << true << false;
    }
    void consentDue()
    {
        QFETCH(QVariant, revision);
        QFETCH(QVariant, seenVersion);
        QFETCH(bool, hasProfile);
        QFETCH(bool, due);
        QFETCH(bool, upgrade);

        auto defaults = freshDefaults();
        if (revision.typeId() == QMetaType::Int)
            defaults->setInteger(QStringLiteral("tindrel.acceptedPrivacyRevision"), revision.toInt());
        else if (revision.isValid())
            defaults->setText(QStringLiteral("tindrel.acceptedPrivacyRevision"), revision.toString());
        if (seenVersion.isValid())
            defaults->setText(QStringLiteral("tindrel.lastSeenWhatsNewVersion"), seenVersion.toString());
        int profileAsked = 0;
        PrivacyGate gate(defaults, QStringLiteral("2.3.0"), [&] { ++profileAsked; return hasProfile; }, {});
        QCOMPARE(gate.needsWelcome(), due);
        QCOMPARE(gate.isUpgrade(), upgrade);
        // The profile is looked at only while no revision was ever accepted.
        if (gate.privacyRevision() > 0)
            QCOMPARE(profileAsked, 0);
    }

    void continueAndDecline_data()
    {
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("seenVersion");
        QTest::addColumn<bool>("hasProfile");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("passes");

        QTest::newRow("first-time student without the tick") << 0 << QString() << false << false << false;
        QTest::newRow("first-time student with the tick") << 0 << QString() << false << true << true;
        QTest::newRow("earlier profile, no tick needed") << 0 << QString() << true << false << true;
        QTest::newRow("revision 1, no tick needed") << 1 << QStringLiteral("2.3.0") << false << false << true;
        QTest::newRow("version change, no tick needed") << 2 << QStringLiteral("2.2.0") << false << false << true;
        QTest::newRow("revision 3 is written back as 2") << 3 << QStringLiteral("2.1") << false << false << true;
    }
    void continueAndDecline()
    {
        QFETCH(int, revision);
        QFETCH(QString, seenVersion);
        QFETCH(bool, hasProfile);
        QFETCH(bool, ticked);
        QFETCH(bool, passes);

        auto defaults = freshDefaults();
        defaults->setInteger(QStringLiteral("tindrel.acceptedPrivacyRevision"), revision);
        defaults->setText(QStringLiteral("tindrel.lastSeenWhatsNewVersion"), seenVersion);
        int terminated = 0;
        PrivacyGate gate(defaults, QStringLiteral("2.3.0"), [&] { return hasProfile; }, [&] { ++terminated; });
        QVERIFY(gate.needsWelcome());

        // Declining ends the run and leaves both settings as they were.
        gate.decline();
        QCOMPARE(terminated, 1);
        QCOMPARE(gate.privacyRevision(), revision);
        QCOMPARE(gate.seenWhatsNewVersion(), seenVersion);

        QSignalSpy changed(&gate, &PrivacyGate::needsWelcomeChanged);
        gate.setAcceptsAgreement(ticked);
        gate.continueConsent();
        QCOMPARE(gate.needsWelcome(), !passes);
        QCOMPARE(changed.count(), passes ? 1 : 0);
        QCOMPARE(gate.privacyRevision(), passes ? 2 : revision);
        QCOMPARE(gate.seenWhatsNewVersion(), passes ? QStringLiteral("2.3.0") : seenVersion);
    }

    void missingReleaseVersionReadsAs23()
    {
        auto defaults = freshDefaults();
        defaults->setInteger(QStringLiteral("tindrel.acceptedPrivacyRevision"), 2);
        defaults->setText(QStringLiteral("tindrel.lastSeenWhatsNewVersion"), QStringLiteral("2.3"));
        PrivacyGate gate(defaults, QString(), {}, {});
        QCOMPARE(gate.currentReleaseVersion(), QStringLiteral("2.3"));
        QVERIFY(!gate.needsWelcome());
    }

    void startUpCreatesTheWorkspaceOnceAfterConsent()
    {
        auto defaults = freshDefaults();
        PrivacyGate gate(defaults, QStringLiteral("2.3.0"), [] { return false; }, {});
        QTemporaryDir storeFolder;
        int storesMade = 0;
        int containersMade = 0;
        int updaterStarts = 0;
        DataWorkspace workspace(
            [&] {
                ++storesMade;
                // The store comes first: the container is not there yet.
                [&] { QCOMPARE(containersMade, 0); }();
                return std::make_unique<TindrelStore>(TindrelStorage{}, false, defaults);
            },
            [&] {
                ++containersMade;
                return DataWorkspace::ContainerOutcome{openStore(storeFolder), {}};
            },
            [&] { ++updaterStarts; });
        NeverCheckingUpdater updater;
        RefusingBackupImport importer;
        NotificationCenter center;
        int posted = 0;
        center.addObserver(NotificationNames::createTask, nullptr,
                           [&](const QString &, const QVariantMap &userInfo) {
                               QVERIFY(userInfo.isEmpty());
                               ++posted;
                           });
        ShellState shell(&gate, &workspace, &updater, &importer, &center);

        shell.runStartUp();
        QCOMPARE(shell.mainContent(), QStringLiteral("consent"));
        QCOMPARE(shell.settingsContent(), QStringLiteral("locked"));
        QVERIFY(!shell.newTaskEnabled());
        QVERIFY(!shell.checkForUpdatesEnabled());
        shell.newTask();
        QCOMPARE(posted, 0);
        QCOMPARE(storesMade + containersMade + updaterStarts, 0);

        gate.setAcceptsAgreement(true);
        gate.continueConsent();
        QCOMPARE(storesMade, 1);
        QCOMPARE(containersMade, 1);
        QCOMPARE(updaterStarts, 1);
        QCOMPARE(shell.mainContent(), QStringLiteral("content"));
        QCOMPARE(shell.settingsContent(), QStringLiteral("content"));
        QVERIFY(shell.root());
        QVERIFY(workspace.container());
        QCOMPARE(workspace.container()->path(), storeFolder.filePath(QStringLiteral("Tindrel.store")));
        QVERIFY(shell.newTaskEnabled());
        QVERIFY(!shell.checkForUpdatesEnabled()); // the updater cannot check yet
        shell.newTask();
        QCOMPARE(posted, 1);

        shell.runStartUp();
        QCOMPARE(storesMade, 1);
        QCOMPARE(containersMade, 1);
    }

    void fileOpenedDuringConsentWaitsForTheData()
    {
        struct CountingImport final : SharedBackupImport
        {
            QStringList paths;
            Outcome importFile(const QString &path) override
            {
                paths.append(path);
                return Imported{1, 0};
            }
        } importer;
        QTemporaryDir dir;
        const QString backup = dir.filePath(QStringLiteral("backup.json"));
        QFile file(backup);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{}");
        file.close();

        auto defaults = freshDefaults();
        PrivacyGate gate(defaults, QStringLiteral("2.3.0"), [] { return true; }, {});
        DataWorkspace workspace([&] { return std::make_unique<TindrelStore>(TindrelStorage{}, false, defaults); },
                                [&] { return DataWorkspace::ContainerOutcome{openStore(dir), {}}; }, {});
        NeverCheckingUpdater updater;
        ShellState shell(&gate, &workspace, &updater, &importer, nullptr);
        shell.runStartUp();
        shell.openFile(backup);
        QVERIFY(importer.paths.isEmpty());
        gate.continueConsent();
        QCOMPARE(importer.paths, QStringList{QFileInfo(backup).canonicalFilePath()});
        QCOMPARE(shell.root()->alerts()->title(), QStringLiteral("Import Complete"));
        shell.openFile(backup);
        QCOMPARE(importer.paths.size(), 2);
    }

    void fileOpenedWhileTheDataCannotBeOpenedIsReported()
    {
        struct CountingImport final : SharedBackupImport
        {
            int imports = 0;
            Outcome importFile(const QString &) override
            {
                ++imports;
                return Imported{1, 0};
            }
        } importer;
        auto defaults = freshDefaults();
        PrivacyGate gate(defaults, QStringLiteral("2.3.0"), [] { return true; }, {});
        DataWorkspace workspace([&] { return std::make_unique<TindrelStore>(TindrelStorage{}, false, defaults); },
                                [] { return DataWorkspace::ContainerOutcome{{}, QStringLiteral("locked")}; }, {});
        NeverCheckingUpdater updater;
        ShellState shell(&gate, &workspace, &updater, &importer, nullptr);
        shell.runStartUp();
        shell.openFile(QStringLiteral("/home/ana/first.json")); // waits for the consent
        QVERIFY(!shell.isShowingFileAlert());
        gate.continueConsent();
        QCOMPARE(shell.mainContent(), QStringLiteral("unavailable"));
        QVERIFY(shell.isShowingFileAlert());
        QVERIFY(shell.fileAlertMessage().contains(QStringLiteral("“first.json”")));
        shell.openFile(QStringLiteral("file:///home/ana/second.json"));
        shell.dismissFileAlert();
        QVERIFY(shell.fileAlertMessage().contains(QStringLiteral("“second.json”")));
        shell.dismissFileAlert();
        QVERIFY(!shell.isShowingFileAlert());
        QCOMPARE(importer.imports, 0);
    }

    // The store opened as the application opens it; a damaged file is refused on screen and in the log.
    void damagedStoreIsRefusedAndLogged_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("not a database") << QByteArray("plain text, not SQLite. ").repeated(200);
    }
    void damagedStoreIsRefusedAndLogged()
    {
        QFETCH(QByteArray, contents);
        QTemporaryDir base;
        const QString store = base.filePath(QStringLiteral("Tindrel/Tindrel.store"));
        QVERIFY(QDir().mkpath(QFileInfo(store).absolutePath()));
        {
            QFile file(store);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(contents), contents.size());
        }
        auto defaults = freshDefaults();
        defaults->setInteger(QStringLiteral("tindrel.acceptedPrivacyRevision"), 2);
        defaults->setText(QStringLiteral("tindrel.lastSeenWhatsNewVersion"), QStringLiteral("2.3.0"));
        PrivacyGate gate(defaults, QStringLiteral("2.3.0"), {}, {});
        DataWorkspace workspace([&] { return std::make_unique<TindrelStore>(TindrelStorage{}, false, defaults); },
                                [&] {
                                    auto container = TindrelPersistence::makeContainer(base.path());
                                    if (!container)
                                        return DataWorkspace::ContainerOutcome{{}, container.error().description()};
                                    return DataWorkspace::ContainerOutcome{std::move(container.value()), {}};
                                },
                                {});
        NeverCheckingUpdater updater;
        RefusingBackupImport importer;
        ShellState shell(&gate, &workspace, &updater, &importer, nullptr);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Tindrel could not open the local data: .*%1")
                                                    .arg(QRegularExpression::escape(store))));
        shell.runStartUp();
        QCOMPARE(shell.mainContent(), QStringLiteral("unavailable"));
        QVERIFY(shell.dataErrorDescription().contains(store));
        QFile file(store);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), contents); // no schema written into it
    }

    void failedContainerIsKeptForTheRun()
    {
        auto defaults = freshDefaults();
        defaults->setInteger(QStringLiteral("tindrel.acceptedPrivacyRevision"), 2);
        defaults->setText(QStringLiteral("tindrel.lastSeenWhatsNewVersion"), QStringLiteral("2.3.0"));
        PrivacyGate gate(defaults, QStringLiteral("2.3.0"), {}, {});
        int attempts = 0;
        DataWorkspace workspace([&] { return std::make_unique<TindrelStore>(TindrelStorage{}, false, defaults); },
                                [&] {
                                    ++attempts;
                                    return DataWorkspace::ContainerOutcome{
                                        {}, QStringLiteral("The store at /data/Tindrel/Tindrel.store is locked.")};
                                },
                                {});
        NeverCheckingUpdater updater;
        RefusingBackupImport importer;
        ShellState shell(&gate, &workspace, &updater, &importer, nullptr);
        QCOMPARE(shell.mainContent(), QStringLiteral("progress"));
        QCOMPARE(shell.settingsContent(), QStringLiteral("progress"));
        shell.runStartUp();
        shell.runStartUp();
        QCOMPARE(attempts, 1);
        QCOMPARE(shell.mainContent(), QStringLiteral("unavailable"));
        QCOMPARE(shell.settingsContent(), QStringLiteral("unavailable"));
        QCOMPARE(shell.dataErrorDescription(), QStringLiteral("The store at /data/Tindrel/Tindrel.store is locked."));
        QVERIFY(!shell.root());
        QVERIFY(workspace.store()); // made before the container, kept in memory
    }
};

TINDREL_TEST_MAIN(tst_privacygate)
#include "tst_privacygate.moc"
