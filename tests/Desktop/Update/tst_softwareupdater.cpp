#include "TestMain.h"
#include "TestReleaseServer.h"
#include "UpdateArchiveFixture.h"

#include "Desktop/Update/MacSoftwareUpdater.h"
#include "Desktop/Update/MacUpdateDownloadBridge.h"
#include "Desktop/Update/MacUpdateUserDriver.h"
#include "Desktop/Update/UpdateArchiveExtractor.h"
#include "Desktop/Update/UpdateArchiveStorage.h"
#include "Desktop/Update/UpdateFeed.h"
#include "Desktop/Update/UpdateFrameworkUpdater.h"
#include "Desktop/Update/UpdateInstaller.h"
#include "Desktop/Update/UpdateVersion.h"
#include "Platform/Clock.h"
#include "Platform/TypedDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

namespace {

const QString releasePath = QStringLiteral("/ovenbrisk/tindrel/releases/download/v2.4.0/Tindrel-2.4.0.zip");

const QList<UpdateArchiveFixture::Entry> application{
    {QStringLiteral("Tindrel/"), {}, S_IFDIR | 0755},
    {QStringLiteral("Tindrel/bin/tindrel"), "#!/bin/false\n", S_IFREG | 0755},
    {QStringLiteral("Tindrel/share/readme.txt"), "Tindrel 2.4.0", S_IFREG | 0644},
    {QStringLiteral("Tindrel/share/latest"), "readme.txt", S_IFLNK | 0777},
};

} // namespace

class tst_softwareupdater : public QObject
{
    Q_OBJECT

    /** A release host with a feed and an archive, and an updater of version 2.3.0 pointed at it. */
    struct Release
    {
        QTemporaryDir folder;
        TestReleaseServer server;
        UpdateArchiveFixture keys;
        std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(Date(800'000'000));
        std::shared_ptr<TypedDefaults> defaults;
        std::unique_ptr<MacSoftwareUpdater> updater;
        QStringList relaunched;

        explicit Release(const QByteArray &archive, std::optional<QByteArray> signature = {}, const QByteArray &served = {})
        {
            defaults = std::make_shared<TypedDefaults>(folder.filePath(QStringLiteral("defaults.ini")));
            defaults->setText(QStringLiteral("tindrel.modelDownloads.proxyMode"), QStringLiteral("direct"));
            const QByteArray signed_ = signature.value_or(keys.sign(archive));
            server.publish(releasePath, served.isEmpty() ? archive : served);
            server.publish(QStringLiteral("/appcast.xml"),
                           UpdateArchiveFixture::feed(QStringLiteral("2.4.0"), server.url(releasePath), archive.size(), signed_));
            UpdateEndpoints endpoints;
            endpoints.feedUrl = server.url(QStringLiteral("/appcast.xml"));
            endpoints.releaseHost = QStringLiteral("127.0.0.1");
            endpoints.releasePort = server.port();
            endpoints.publicKey = keys.publicKey;
            endpoints.extraCertificateAuthorities = TestReleaseServer::authority();
            endpoints.installRoot = folder.filePath(QStringLiteral("Application"));
            updater = std::make_unique<MacSoftwareUpdater>(MacSoftwareUpdater::Services{
                endpoints, QStringLiteral("2.3.0"), folder.filePath(QStringLiteral("Tindrel")), defaults, clock,
                [this](const QString &executable) { relaunched.append(executable); }});
        }
        MacUpdateUserDriver *driver() const { return updater->driver(); }
        UpdateInstaller installer() const { return UpdateInstaller(folder.filePath(QStringLiteral("Application"))); }
        /** Starts, checks, and says "install" to the update found. */
        void checkAndInstall()
        {
            updater->start();
            QVERIFY(updater->canCheckForUpdates());
            updater->checkForUpdates();
            QVERIFY(!updater->canCheckForUpdates());
            QTRY_COMPARE(driver()->stage(), QStringLiteral("found"));
            QCOMPARE(driver()->version(), QStringLiteral("2.4.0"));
            QCOMPARE(driver()->releaseNotes(), QStringLiteral("Faster sync & a new planner."));
            driver()->answer(QStringLiteral("install"));
        }
    };

private Q_SLOTS:
    void versionsCompareNumerically_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("patch") << "2.3.1" << "2.3.0" << 1;
        QTest::newRow("two digits") << "2.10.0" << "2.9.9" << 1;
        QTest::newRow("trailing zero") << "2.3" << "2.3.0" << 0;
        QTest::newRow("pre-release first") << "2.4.0-beta2" << "2.4.0" << -1;
        QTest::newRow("pre-releases numerically") << "2.4.0-beta10" << "2.4.0-beta9" << 1;
        QTest::newRow("v prefix") << "v2.4.0" << "2.4.0" << 0;
    }
    void versionsCompareNumerically()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(UpdateVersion::compare(a, b), order);
        QCOMPARE(UpdateVersion::compare(b, a), -order);
    }

    void theFeedOffersTheNewestVersionAboveTheRunningOne()
    {
        const QByteArray signature(64, 'x');
        const auto items = UpdateFeed::parse(UpdateArchiveFixture::feed(QStringLiteral("2.4.0"), QUrl(QStringLiteral("https://github.com/a.zip")), 42, signature));
        QVERIFY(items);
        QCOMPARE(items->size(), 2);
        const auto newest = UpdateFeed::newest(*items, QStringLiteral("2.3.0"));
        QVERIFY(newest);
        QCOMPARE(newest->version, QStringLiteral("2.4.0"));
        QCOMPARE(newest->contentLength, 42u);
        QCOMPARE(newest->edSignature, signature);
        QCOMPARE(*newest->archiveUrl, QUrl(QStringLiteral("https://github.com/a.zip")));
        QVERIFY(!UpdateFeed::newest(*items, QStringLiteral("2.4.0")));
        QVERIFY(!UpdateFeed::newest(*items, QStringLiteral("2.3.0"), QStringLiteral("2.4.0")));
        QVERIFY(!UpdateFeed::parse("<rss><channel><item>"));
    }

    void entryNamesAndLinkTargets_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("target"); // empty: a plain entry
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "Tindrel/bin/tindrel" << "" << true;
        QTest::newRow("folder") << "Tindrel/bin/" << "" << true;
        QTest::newRow("absolute") << "/etc/passwd" << "" << false;
        QTest::newRow("parent") << "Tindrel/../../evil" << "" << false;
        QTest::newRow("dot") << "./Tindrel" << "" << false;
        QTest::newRow("backslash") << "..\\evil" << "" << false;
        QTest::newRow("link inside") << "Tindrel/share/latest" << "../bin/tindrel" << true;
        QTest::newRow("link out") << "Tindrel/latest" << "../../outside" << false;
        QTest::newRow("absolute link") << "Tindrel/latest" << "/usr/bin/env" << false;
    }
    void entryNamesAndLinkTargets()
    {
        QFETCH(QString, entry);
        QFETCH(QString, target);
        QFETCH(bool, safe);
        if (target.isEmpty())
            QCOMPARE(UpdateArchiveExtractor::isSafeEntryName(entry), safe);
        else
            QCOMPARE(UpdateArchiveExtractor::isSafeLinkTarget(entry, target), safe);
    }

    void unsafeArchivesAreRefused_data()
    {
        QTest::addColumn<QList<UpdateArchiveFixture::Entry>>("entries");
        QTest::newRow("zip slip") << QList<UpdateArchiveFixture::Entry>{{QStringLiteral("Tindrel/ok"), "ok"}, {QStringLiteral("../evil"), "x"}};
        QTest::newRow("absolute") << QList<UpdateArchiveFixture::Entry>{{QStringLiteral("/tmp/evil"), "x"}};
        QTest::newRow("escaping link") << QList<UpdateArchiveFixture::Entry>{{QStringLiteral("Tindrel/up"), "../..", S_IFLNK | 0777}};
        QTest::newRow("write through a link")
            << QList<UpdateArchiveFixture::Entry>{{QStringLiteral("Tindrel/here"), ".", S_IFLNK | 0777}, {QStringLiteral("Tindrel/here/x"), "x"}};
    }
    void unsafeArchivesAreRefused()
    {
        QFETCH(QList<UpdateArchiveFixture::Entry>, entries);
        QTemporaryDir folder;
        const QString archive = folder.filePath(QStringLiteral("update.zip"));
        QFile file(archive);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(UpdateArchiveFixture::zip(entries));
        file.close();
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("root/target"))));
        QVERIFY(!UpdateArchiveExtractor::extract(archive, folder.filePath(QStringLiteral("root/target"))));
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("root/evil"))));
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("evil"))));
    }

    void aFullUpdateInstallsTheNewVersionThroughTheBridge()
    {
        const QByteArray archive = UpdateArchiveFixture::zip(application);
        Release release(archive);
        QSignalSpy panel(release.driver(), &MacUpdateUserDriver::panelOpenChanged);
        release.checkAndInstall();
        QTRY_COMPARE(release.driver()->stage(), QStringLiteral("installed"));
        QVERIFY(release.updater->canCheckForUpdates());
        QCOMPARE(panel.size(), 2); // opened for the download, closed for the extraction
        QVERIFY(!release.driver()->panelOpen());
        // The archive came through the bridge's ranged download, and its staging folder is gone.
        QCOMPARE(release.server.rangedRequests, 1);
        QVERIFY(QDir(release.updater->bridge()->storage().cacheFolder()).isEmpty());
        QVERIFY(!release.updater->bridge()->routedMeter());

        const UpdateInstaller installer = release.installer();
        QCOMPARE(QFileInfo(installer.currentFolder()).fileName(), QStringLiteral("2.4.0"));
        QVERIFY(QFileInfo(installer.currentExecutable()).isExecutable());
        QCOMPARE(QFileInfo(installer.currentFolder() + QStringLiteral("/share/latest")).symLinkTarget(),
                 installer.currentFolder() + QStringLiteral("/share/readme.txt"));
        QVERIFY(release.driver()->canRelaunch());
        release.driver()->answer(QStringLiteral("relaunch"));
        QCOMPARE(release.relaunched, QStringList{installer.currentExecutable()});
        QVERIFY(release.updater->lastUpdateCheckDate());
        QCOMPARE(release.updater->lastUpdateCheckDate()->secondsSinceReference(), 800'000'000.0);
        // Nothing is left unpacked beside the versions.
        QCOMPARE(QDir(installer.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{QStringLiteral("current"), QStringLiteral("versions")}));
    }

    void refusedArchivesAreNeverInstalled_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("tampered") << "tampered";
        QTest::newRow("unsigned") << "unsigned";
        QTest::newRow("wrong key") << "wrong key";
        QTest::newRow("zip slip, signed") << "zip slip";
    }
    void refusedArchivesAreNeverInstalled()
    {
        QFETCH(QString, kind);
        const QByteArray archive = UpdateArchiveFixture::zip(
            kind == QLatin1String("zip slip") ? QList<UpdateArchiveFixture::Entry>{{QStringLiteral("../../../escaped"), "x"}} : application);
        QByteArray tampered = archive;
        tampered[tampered.size() / 2] = char(tampered[tampered.size() / 2] ^ 1);
        std::optional<QByteArray> signature;
        if (kind == QLatin1String("unsigned"))
            signature = QByteArray();
        if (kind == QLatin1String("wrong key"))
            signature = UpdateArchiveFixture().sign(archive);
        Release release(archive, signature, kind == QLatin1String("tampered") ? tampered : QByteArray());
        release.checkAndInstall();
        QTRY_COMPARE(release.driver()->stage(), QStringLiteral("error"));
        QTRY_VERIFY(release.updater->canCheckForUpdates());
        QVERIFY(!release.driver()->panelOpen());
        QVERIFY(release.installer().currentFolder().isEmpty());
        QVERIFY(!QFileInfo::exists(release.folder.filePath(QStringLiteral("escaped"))));
        QVERIFY(QDir(release.folder.filePath(QStringLiteral("Application/versions"))).isEmpty());
    }

    void cancellingTheDownloadRemovesThePartialArchive()
    {
        const QByteArray archive = UpdateArchiveFixture::zip(application);
        Release release(archive);
        release.server.hold = true;
        release.checkAndInstall();
        QTRY_VERIFY(release.driver()->panelOpen());
        QTRY_VERIFY(release.server.waiting() > 0);
        QVERIFY(release.updater->bridge()->routedMeter());
        QSignalSpy discarded(release.updater->bridge(), &MacUpdateDownloadBridge::discardFinished);
        release.driver()->cancelTransfer();
        QVERIFY(!release.driver()->panelOpen());
        QTRY_COMPARE(discarded.size(), 1);
        QTRY_VERIFY(release.updater->canCheckForUpdates());
        QVERIFY(QDir(release.updater->bridge()->storage().cacheFolder()).isEmpty());
        QVERIFY(release.installer().currentFolder().isEmpty());
        release.server.release();
    }

    void aSlowDownloadKeepsGoingWhileTheBridgeMeterMoves()
    {
        const QByteArray archive = UpdateArchiveFixture::zip(application);
        Release release(archive);
        release.server.hold = true;
        release.checkAndInstall();
        QTRY_VERIFY(release.server.waiting() > 0);
        const auto meter = release.updater->bridge()->routedMeter();
        for (int step = 0; step < 40; ++step) { // 400 s in all, beyond the 300 s time-out
            meter->receive(1);
            release.clock->advance(10);
        }
        QCoreApplication::processEvents();
        QVERIFY(release.driver()->panelOpen());
        release.server.release();
        QTRY_COMPARE(release.driver()->stage(), QStringLiteral("installed"));
    }

    void aStalledDownloadTimesOut()
    {
        const QByteArray archive = UpdateArchiveFixture::zip(application);
        Release release(archive);
        release.server.hold = true;
        release.checkAndInstall();
        QTRY_VERIFY(release.server.waiting() > 0);
        release.clock->advance(299);
        QCoreApplication::processEvents();
        QVERIFY(release.driver()->panelOpen());
        release.clock->advance(2);
        QTRY_COMPARE(release.driver()->stage(), QStringLiteral("error"));
        QVERIFY(!release.driver()->panelOpen());
        release.server.release();
    }

    void theUpdaterStartsOnceAndOnlyWithASigningKey()
    {
        Release release(UpdateArchiveFixture::zip(application));
        QVERIFY(!release.updater->canCheckForUpdates());
        release.updater->checkForUpdates(); // before the start: nothing
        QCOMPARE(release.server.requests, 0);
        release.updater->start();
        release.updater->start();
        QVERIFY(release.updater->hasStarted());
        QVERIFY(release.updater->canCheckForUpdates());

        QTemporaryDir folder;
        MacSoftwareUpdater keyless({UpdateEndpoints{}, QStringLiteral("2.3.0"), folder.path(),
                                    std::make_shared<TypedDefaults>(folder.filePath(QStringLiteral("d.ini"))), release.clock, {}});
        keyless.start();
        QVERIFY(keyless.hasStarted());
        QVERIFY(!keyless.canCheckForUpdates());
    }

    void switchesAreMirrored()
    {
        Release release(UpdateArchiveFixture::zip(application));
        QSignalSpy checks(release.updater.get(), &MacSoftwareUpdater::automaticallyChecksForUpdatesChanged);
        release.updater->setAutomaticChecks(true);
        QVERIFY(release.updater->automaticallyChecksForUpdates());
        release.updater->setAutomaticDownloads(true);
        QVERIFY(release.updater->automaticallyDownloadsUpdates());
        QCOMPARE(checks.size(), 1);
        // An automatic check with automatic downloads installs without asking.
        release.updater->start();
        QTRY_COMPARE(release.driver()->stage(), QStringLiteral("installed"));
    }

    void thePreviousVersionStaysUntilTheNewOneStarted()
    {
        QTemporaryDir folder;
        UpdateInstaller installer(folder.filePath(QStringLiteral("Application")));
        for (const QString &version : {QStringLiteral("2.3.0"), QStringLiteral("2.4.0")}) {
            auto incoming = installer.makeIncomingFolder();
            QVERIFY(incoming);
            QVERIFY(QDir().mkpath(*incoming + QStringLiteral("/Tindrel/bin")));
            QVERIFY(installer.install(*incoming, version));
            QVERIFY(!QFileInfo::exists(*incoming));
        }
        const QString versions = installer.root() + QStringLiteral("/versions");
        QCOMPARE(QDir(versions).entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{QStringLiteral("2.3.0"), QStringLiteral("2.4.0")}));
        installer.confirmStarted(versions + QStringLiteral("/2.3.0")); // the old one started: nothing goes
        QCOMPARE(QDir(versions).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
        installer.confirmStarted(versions + QStringLiteral("/2.4.0"));
        QCOMPARE(QDir(versions).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("2.4.0")});
    }
};

TINDREL_TEST_MAIN(tst_softwareupdater)
#include "tst_softwareupdater.moc"
