#include "EventLoopWait.h"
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
#include "Platform/SingleInstance.h"
#include "Platform/TypedDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QProcess>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QTcpServer>
#include <QtTest/QSignalSpy>

#include <sys/stat.h>

namespace {

const QString updateReleasePath = QStringLiteral("/ovenbrisk/tindrel/releases/download/v2.4.0/Tindrel-2.4.0.zip");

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
            server.publish(updateReleasePath, served.isEmpty() ? archive : served);
            server.publish(QStringLiteral("/appcast.xml"),
                           UpdateArchiveFixture::feed(QStringLiteral("2.4.0"), server.url(updateReleasePath), archive.size(), signed_));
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
        using Entries = QList<UpdateArchiveFixture::Entry>;
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<QString>("refusal"); // the end of the message: the entry, or what is wrong
        QTest::newRow("zip slip") << UpdateArchiveFixture::zip(Entries{{QStringLiteral("Tindrel/ok"), "ok"}, {QStringLiteral("../evil"), "x"}}) << QStringLiteral("../evil");
        QTest::newRow("absolute") << UpdateArchiveFixture::zip(Entries{{QStringLiteral("/tmp/evil"), "x"}}) << QStringLiteral("/tmp/evil");
        QTest::newRow("escaping link") << UpdateArchiveFixture::zip(Entries{{QStringLiteral("Tindrel/up"), "../..", S_IFLNK | 0777}}) << QStringLiteral("Tindrel/up");
        QTest::newRow("write through a link") << UpdateArchiveFixture::zip(
            Entries{{QStringLiteral("Tindrel/here"), ".", S_IFLNK | 0777}, {QStringLiteral("Tindrel/here/x"), "x"}}) << QStringLiteral("Tindrel/here/x");
        // Each link stays inside alone; followed through the first, the second leaves the root.
        QTest::newRow("chained links") << UpdateArchiveFixture::zip(
            Entries{{QStringLiteral("a/"), {}, S_IFDIR | 0755}, {QStringLiteral("a/up"), "..", S_IFLNK | 0777},
                    {QStringLiteral("esc"), "a/up/a/up/../../..", S_IFLNK | 0777}}) << QStringLiteral(": esc");
        QTest::newRow("link loop") << UpdateArchiveFixture::zip(
            Entries{{QStringLiteral("x"), "y", S_IFLNK | 0777}, {QStringLiteral("y"), "x/z", S_IFLNK | 0777}}) << QStringLiteral(": x");
        QTest::newRow("NUL in a link target")
            << UpdateArchiveFixture::zip(Entries{{QStringLiteral("Tindrel/p"), QByteArray("..\0/..", 6), S_IFLNK | 0777}}) << QStringLiteral("Tindrel/p");
        QTest::newRow("entry larger than declared") << UpdateArchiveFixture::lyingAboutSize(QStringLiteral("Tindrel/big"), 4 << 20) << QStringLiteral("damaged: Tindrel/big");
        Entries many;
        for (qint64 i = 0; i <= UpdateArchiveExtractor::largestEntryCount; ++i)
            many.append({QStringLiteral("Tindrel/%1").arg(i), {}});
        QTest::newRow("too many entries") << UpdateArchiveFixture::zip(many) << QStringLiteral("too many entries.");
    }
    void unsafeArchivesAreRefused()
    {
        QFETCH(QByteArray, archive);
        QFETCH(QString, refusal);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("update.zip"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(archive);
        file.close();
        const QString target = folder.filePath(QStringLiteral("root/target"));
        QVERIFY(QDir().mkpath(target));
        const auto extracted = UpdateArchiveExtractor::extract(path, target);
        QVERIFY(!extracted);
        QVERIFY2(extracted.error().endsWith(refusal), qPrintable(extracted.error()));
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("root/evil"))));
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("evil"))));
        // Nothing links out of the folder, and nothing beyond a declared size was written.
        qint64 written = 0;
        QDirIterator it(target, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo entry(it.next());
            if (entry.isSymLink())
                QVERIFY2(!entry.exists() || entry.canonicalFilePath().startsWith(QFileInfo(target).canonicalFilePath()),
                         qPrintable(entry.filePath()));
            else if (entry.isFile())
                written += entry.size();
        }
        QVERIFY(written <= 2);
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

    // The feed is outside input: a genuine signature of another version, a length that would switch
    // off the size checks, and plain http to a loopback port that is not the bridge are all refused.
    void hostileFeedsAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("length"); // empty: the archive's own
        QTest::newRow("version replay") << "replay" << QByteArray();
        QTest::newRow("zero length") << "" << QByteArray("0");
        QTest::newRow("negative length") << "" << QByteArray("-1");
        QTest::newRow("exponent length") << "" << QByteArray("1e10");
        QTest::newRow("hexadecimal length") << "" << QByteArray("0x10");
        QTest::newRow("length above the limit") << "" << QByteArray("900000000");
        QTest::newRow("loopback port, not the bridge") << "loopback" << QByteArray();
    }
    void hostileFeedsAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, length);
        const QByteArray archive = UpdateArchiveFixture::zip(application);
        Release release(archive);
        QTcpServer elsewhere;
        QVERIFY(elsewhere.listen(QHostAddress::LocalHost, 0));
        QUrl url = release.server.url(updateReleasePath);
        if (kind == QLatin1String("loopback"))
            url = QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(elsewhere.serverPort()).arg(updateReleasePath));
        // An archive genuinely signed, as 2.2.0, offered as 2.4.0.
        const QByteArray signature = release.keys.sign(archive, kind == QLatin1String("replay") ? QStringLiteral("2.2.0") : QStringLiteral("2.4.0"));
        release.server.publish(QStringLiteral("/appcast.xml"),
                               UpdateArchiveFixture::feed(QStringLiteral("2.4.0"), url,
                                                          length.isEmpty() ? QByteArray::number(archive.size()) : length, signature));
        release.checkAndInstall();
        QTRY_COMPARE(release.driver()->stage(), QStringLiteral("error"));
        QTRY_VERIFY(release.updater->canCheckForUpdates());
        QVERIFY(release.installer().currentFolder().isEmpty());
        QVERIFY(!elsewhere.hasPendingConnections());
        if (kind.isEmpty())
            QCOMPARE(release.server.archiveRequests, 0); // refused before any download
    }

    // The framework's own download (the bridge declined): an endless body stops at the declared
    // length, and nothing of it stays on disk.
    void anEndlessBodyStopsAtTheDeclaredLength()
    {
        const QByteArray archive = UpdateArchiveFixture::zip(application);
        Release release(archive);
        release.server.endless = true;
        UpdateEndpoints endpoints;
        endpoints.feedUrl = release.server.url(QStringLiteral("/appcast.xml"));
        endpoints.releaseHost = QStringLiteral("127.0.0.1");
        endpoints.releasePort = release.server.port();
        endpoints.publicKey = release.keys.publicKey;
        endpoints.extraCertificateAuthorities = TestReleaseServer::authority();
        endpoints.installRoot = release.folder.filePath(QStringLiteral("Application"));
        struct Declining : UpdaterDelegate
        {
            void willDownloadUpdate(const UpdateFeedItem &, UpdateDownloadRequest &) override {}
            void didFinishUpdateCycle(UpdateCycleKind, const std::optional<QString> &) override {}
            void userDidCancelDownload() override {}
        } delegate;
        UpdateUserDriver driver;
        UpdateFrameworkUpdater updater({endpoints, QStringLiteral("2.3.0"), release.defaults, release.clock, {}}, &driver, &delegate);
        QVERIFY(updater.start());
        updater.checkForUpdates();
        QTRY_COMPARE(driver.stage(), QStringLiteral("found"));
        driver.answer(QStringLiteral("install"));
        QTRY_COMPARE_WITH_TIMEOUT(driver.stage(), QStringLiteral("error"), 20000);
        QCOMPARE(driver.message(), QStringLiteral("The update archive is larger than announced."));
        QVERIFY(driver.receivedLength() <= archive.size());
        // The download hung up long before the server's cap; how much it sent first is the kernel's
        // socket buffers' business.
        QVERIFY(release.server.bytesServed < release.server.endlessCap);
        QCOMPARE(QDir(endpoints.installRoot).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // The installed program (here 2.3.0) hands over to the verified update at its next start; a
    // version that never confirms its start is given up for the one before it.
    void aSecondStartRunsTheInstalledUpdate()
    {
        const QByteArray starts = "#!/bin/sh\necho \"Tindrel 2.4.0 started $TINDREL_HANDED_OVER $3\"\n";
        const QByteArray archive = UpdateArchiveFixture::zip(
            {{QStringLiteral("Tindrel/"), {}, S_IFDIR | 0755}, {QStringLiteral("Tindrel/bin/tindrel"), starts, S_IFREG | 0755}});
        Release release(archive);
        release.checkAndInstall();
        QTRY_COMPARE(release.driver()->stage(), QStringLiteral("installed"));
        UpdateInstaller installer = release.installer();
        const QString root = installer.root();
        const auto start = [&root] {
            QProcess program;
            program.start(QStringLiteral(TINDREL_START_HELPER), {root, QStringLiteral("2.3.0"), QStringLiteral("--hidden")});
            return program.waitForFinished(20000) ? program.readAllStandardOutput() : QByteArray("hung");
        };
        QCOMPARE(start(), QByteArray("Tindrel 2.4.0 started 1 --hidden\n"));
        const QString installed = installer.currentFolder();
        QVERIFY(QFileInfo::exists(installed + QLatin1Char('/') + UpdateInstaller::trialFileName));
        installer.confirmStarted(installed); // what 2.4.0 does once its event loop runs
        QVERIFY(!QFileInfo::exists(installed + QLatin1Char('/') + UpdateInstaller::trialFileName));
        QCOMPARE(start(), QByteArray("Tindrel 2.4.0 started 1 --hidden\n"));
        installer.confirmStarted(installed);
        QVERIFY(installer.handOverTarget(QStringLiteral("2.4.0")).isEmpty()); // never to itself or older

        // 2.5.0 starts and dies before confirming; the start after that runs 2.4.0 again.
        auto incoming = installer.makeIncomingFolder();
        QVERIFY(incoming);
        QVERIFY(QDir().mkpath(*incoming + QStringLiteral("/Tindrel/bin")));
        QFile broken(*incoming + QStringLiteral("/Tindrel/bin/tindrel"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("#!/bin/sh\nexit 1\n");
        broken.close();
        broken.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(installer.install(*incoming, QStringLiteral("2.5.0")));
        QCOMPARE(start(), QByteArray());
        QCOMPARE(start(), QByteArray("Tindrel 2.4.0 started 1 --hidden\n"));
        QCOMPARE(installer.currentFolder(), installed);
        QVERIFY(QFileInfo::exists(root + QStringLiteral("/versions/2.5.0/") + UpdateInstaller::brokenFileName));

        // A root another account could write is never run from.
        QVERIFY(QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::WriteGroup
                                                | QFile::ExeGroup | QFile::ReadGroup));
        QCOMPARE(start(), QByteArray("no hand-over\n"));
    }

    // Two launches against an installed update: one while Tindrel runs (it passes its request on
    // and ends before its event loop), then one that becomes the running instance. Only the second
    // puts the update on trial, so the first never gets it marked broken.
    void onlyTheRunningLaunchPutsAnUpdateOnTrial()
    {
        const QByteArray starts = "#!/bin/sh\nfolder=\"$(cd \"$(dirname \"$0\")/..\" && pwd)\"\n"
                                  "TINDREL_VERSION_FOLDER=\"$folder\" exec '" TINDREL_START_HELPER "' --as-installed "
                                  "\"$(dirname \"$(dirname \"$folder\")\")\" tindrel-trial-test\n";
        const QByteArray archive = UpdateArchiveFixture::zip(
            {{QStringLiteral("Tindrel/"), {}, S_IFDIR | 0755}, {QStringLiteral("Tindrel/bin/tindrel"), starts, S_IFREG | 0755}});
        Release release(archive);
        release.checkAndInstall();
        QTRY_COMPARE(release.driver()->stage(), QStringLiteral("installed"));
        UpdateInstaller installer = release.installer();
        const QString root = installer.root();
        const QString trial = installer.currentFolder() + QLatin1Char('/') + UpdateInstaller::trialFileName;
        // Run without blocking this thread: the running instance below must answer the launch.
        const auto start = [&root] {
            QProcess program;
            program.start(QStringLiteral(TINDREL_START_HELPER), {root, QStringLiteral("2.3.0")});
            if (!EventLoopWait::until([&] { return program.state() == QProcess::NotRunning; }, 20000))
                return QByteArray("hung");
            return program.readAllStandardOutput() + program.readAllStandardError();
        };

        auto running = std::make_unique<SingleInstance>(QStringLiteral("tindrel-trial-test"));
        QVERIFY(running->listen());
        QSignalSpy activated(running.get(), &SingleInstance::activateRequested);
        QCOMPARE(start(), QByteArray("passed on\n"));
        QCOMPARE(activated.size(), 1);
        QVERIFY(!QFileInfo::exists(trial));

        running.reset(); // Tindrel quits; the next launch runs the update
        QCOMPARE(start(), QByteArray("running instance\n"));
        QVERIFY(QFileInfo::exists(trial));
        installer.confirmStarted(installer.currentFolder()); // what it does once its event loop runs
        QCOMPARE(start(), QByteArray("running instance\n"));
        QVERIFY(!QFileInfo::exists(installer.currentFolder() + QLatin1Char('/') + UpdateInstaller::brokenFileName));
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
        // No update can come: nothing listens on the loopback, nor for the keyed updater before an update is fetched.
        QVERIFY(!keyless.bridge()->port());
        QVERIFY(!release.updater->bridge()->port());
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
