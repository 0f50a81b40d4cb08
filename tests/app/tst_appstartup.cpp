// Starts the real application on the session's X display with fresh folders and looks at what it draws.
#include "Platform/TypedDefaults.h"

#include "TestMain.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <unistd.h>

namespace {
// A start-up, two windows' first frames and their pictures; on a loaded two-core machine running
// the suite in parallel that takes far longer than the second or two it takes alone.
constexpr int launchTimeout = 180000;

/** What the defaults hold before the launch: the consent given or not, and an appearance record. */
struct Launch
{
    bool accepted = false;
    QByteArray appearance;
    /** The store file is there but empty, as after a disk that lost it: damaged, never a new store. */
    bool emptyStore = false;
};

QByteArray appearance(const QByteArray &mode, const QByteArray &accent)
{
    return "{\"displayMode\":\"" + mode + "\",\"backgroundStyle\":\"aurora\",\"accent\":\"" + accent + "\"}";
}

/** Fresh XDG folders under `root` for one launch on the session's display. */
QProcessEnvironment isolatedEnvironment(const QTemporaryDir &root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString path = root.filePath(QString::fromLatin1(name).toLower());
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QString::fromLatin1(name), path);
    }
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("QT_QUICK_CONTROLS_STYLE"));
    return env;
}

void acceptConsent(const QTemporaryDir &root)
{
    TypedDefaults defaults(root.filePath(QStringLiteral("xdg_config_home/Tindrel/Tindrel.ini")));
    defaults.setInteger(QStringLiteral("tindrel.acceptedPrivacyRevision"), 2);
    defaults.setText(QStringLiteral("tindrel.lastSeenWhatsNewVersion"), QStringLiteral(TINDREL_VERSION_TEXT));
    QVERIFY(defaults.sync());
}

const QByteArray profileJson = "{\"name\":\"Ana\",\"curriculum\":\"ib\",\"subjects\":[\"TOK\",\"EE\",\"CAS\"],"
                               "\"extraLearning\":[],\"completedTasks\":12,\"totalTasks\":15}";
} // namespace

Q_DECLARE_METATYPE(Launch)

class tst_appstartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QDir().mkpath(QStringLiteral(TINDREL_SCREENSHOT_DIR));
    }

    void mainWindowScreenshot_data()
    {
        QTest::addColumn<Launch>("settings");
        QTest::addColumn<bool>("withProfile");
        QTest::addColumn<bool>("blockStore");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QByteArray>("openedFile");
        QTest::addColumn<QString>("page");

        QTest::newRow("first-launch-consent-light")
            << Launch{} << false << false << false << QByteArray() << QStringLiteral("consentPage");
        // A profile from before consent was asked: the same window in upgrade mode.
        QTest::newRow("upgrade-consent-light")
            << Launch{} << true << false << false << QByteArray() << QStringLiteral("consentPage");
        QTest::newRow("onboarding-dark")
            << Launch{true, appearance("dark", "green")} << false << false << true << QByteArray()
            << QStringLiteral("onboardingPage");
        QTest::newRow("dashboard-light")
            << Launch{true, appearance("light", "amber")} << true << false << false << QByteArray()
            << QStringLiteral("mainPage");
        QTest::newRow("dashboard-dark")
            << Launch{true, appearance("dark", "blue")} << true << false << true << QByteArray()
            << QStringLiteral("mainPage");
        QTest::newRow("store-unavailable-light")
            << Launch{true, {}} << false << true << false << QByteArray() << QStringLiteral("dataUnavailablePage");
        QTest::newRow("store-empty-light")
            << Launch{true, {}, true} << true << false << false << QByteArray() << QStringLiteral("dataUnavailablePage");
        // A file handed over on the command line that is no backup: the failure alert over the window.
        QTest::newRow("opened-file-alert-dark")
            << Launch{true, appearance("dark", "pink")} << true << false << true << QByteArray("{\"notes\": [1, 2]}")
            << QStringLiteral("mainPage");
    }
    void mainWindowScreenshot()
    {
        QFETCH(Launch, settings);
        QFETCH(bool, withProfile);
        QFETCH(bool, blockStore);
        QFETCH(bool, dark);
        QFETCH(QByteArray, openedFile);
        QFETCH(QString, page);

        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QProcessEnvironment env = isolatedEnvironment(root);
        {
            TypedDefaults defaults(root.filePath(QStringLiteral("xdg_config_home/Tindrel/Tindrel.ini")));
            if (settings.accepted) {
                defaults.setInteger(QStringLiteral("tindrel.acceptedPrivacyRevision"), 2);
                defaults.setText(QStringLiteral("tindrel.lastSeenWhatsNewVersion"), QStringLiteral(TINDREL_VERSION_TEXT));
            }
            if (!settings.appearance.isEmpty())
                defaults.setBytes(QStringLiteral("tindrel.appearance"), settings.appearance);
            QVERIFY(defaults.sync());
        }
        const QString data = root.filePath(QStringLiteral("xdg_data_home/Tindrel"));
        if (blockStore) {
            // A plain file where the data folder belongs: the store cannot be opened.
            QFile blocker(data);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else if (withProfile) {
            QVERIFY(QDir().mkpath(data));
            QFile profile(data + QStringLiteral("/LearningProfile.json"));
            QVERIFY(profile.open(QIODevice::WriteOnly));
            profile.write(profileJson);
            if (settings.emptyStore) {
                QFile store(data + QStringLiteral("/Tindrel.store"));
                QVERIFY(store.open(QIODevice::WriteOnly));
            }
        }

        const QString shot = QStringLiteral(TINDREL_SCREENSHOT_DIR "/") + QString::fromLatin1(QTest::currentDataTag())
            + QStringLiteral(".png");
        QFile::remove(shot);
        QProcess app;
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::SeparateChannels);
        QStringList arguments{QStringLiteral("--screenshot"), shot, QStringLiteral("--screenshot-settings")};
        if (!openedFile.isEmpty()) {
            QFile opened(root.filePath(QStringLiteral("notes.json")));
            QVERIFY(opened.open(QIODevice::WriteOnly));
            opened.write(openedFile);
            arguments.append(opened.fileName());
        }
        app.start(QStringLiteral(TINDREL_APP_BINARY), arguments);
        QVERIFY2(app.waitForStarted(), qPrintable(app.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(app.state() == QProcess::NotRunning, launchTimeout);
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        const QString errors = QString::fromLocal8Bit(app.readAllStandardError());
        QVERIFY2(app.exitCode() == 0, qPrintable(errors));
        // A QML or connection warning means part of the window did not come up as written.
        for (const QString &line : errors.split(u'\n', Qt::SkipEmptyParts)) {
            const bool warning = line.contains(QLatin1String(".qml")) || line.contains(QLatin1String("QML"))
                || line.contains(QLatin1String("Binding loop")) || line.contains(QLatin1String("QObject::connect"))
                || line.contains(QLatin1String("Error"));
            QVERIFY2(!warning || line.contains(QLatin1String("portal")), qPrintable(line));
        }

        // Exactly the expected page root is on screen.
        QStringList shown;
        for (const QByteArray &line : app.readAllStandardOutput().split('\n')) {
            if (line.startsWith("shown page: "))
                shown.append(QString::fromUtf8(line.mid(12)));
        }
        QCOMPARE(shown, QStringList{page});

        const QImage image(shot);
        QVERIFY(!image.isNull());
        if (page == QLatin1String("consentPage")) // its own window, at its design size on this screen
            QCOMPARE(image.size() / image.devicePixelRatio(), QSize(1120, 760));
        else
            QVERIFY(image.width() >= 1180 && image.height() >= 760);
        // Well inside the window, below the menu bar: the window background.
        const QColor background = image.pixelColor(12, image.height() - 12);
        QVERIFY2(dark ? background.lightness() < 80 : background.lightness() > 200,
                 qPrintable(background.name()));
        if (blockStore)
            QVERIFY(!QFile::exists(data + QStringLiteral("/Tindrel.store"))); // nothing made in its place
        if (settings.emptyStore) {
            QCOMPARE(QFileInfo(data + QStringLiteral("/Tindrel.store")).size(), 0); // no schema written into it
            QVERIFY2(errors.contains(QLatin1String("Tindrel could not open the local data")), qPrintable(errors));
        }

        // The settings window: fixed 620 × 520, in the same appearance.
        const QImage settingsImage(shot.chopped(4) + QStringLiteral("-settings.png"));
        QVERIFY(!settingsImage.isNull());
        QCOMPARE(settingsImage.size() / settingsImage.devicePixelRatio(), QSize(620, 520));
        const QColor settingsBackground = settingsImage.pixelColor(12, settingsImage.height() - 12);
        QVERIFY2(dark ? settingsBackground.lightness() < 80 : settingsBackground.lightness() > 200,
                 qPrintable(settingsBackground.name()));
    }

    void heldLockStopsSecondLaunch()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QProcessEnvironment env = isolatedEnvironment(root);
        acceptConsent(root);
        // A running instance that holds the lock but answers nobody.
        QLockFile holder(QStringLiteral("%1/tindrel-%2-com.quelmarsh.tindrel.socket.lock")
                             .arg(env.value(QStringLiteral("XDG_RUNTIME_DIR")))
                             .arg(::geteuid()));
        QVERIFY(holder.tryLock(0));

        QProcess app;
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(TINDREL_APP_BINARY), {QStringLiteral("--screenshot"), root.filePath(QStringLiteral("shot.png"))});
        QVERIFY2(app.waitForStarted(), qPrintable(app.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(app.state() == QProcess::NotRunning, launchTimeout);
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 1);
        QVERIFY(app.readAllStandardError().contains("Tindrel is already running"));
        QVERIFY(!QFile::exists(root.filePath(QStringLiteral("xdg_data_home/Tindrel/Tindrel.store"))));
        QVERIFY(!QFile::exists(root.filePath(QStringLiteral("shot.png"))));
    }

    // The program as installed hands over to a newer verified update before it opens anything.
    void anInstalledUpdateStartsInstead()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QProcessEnvironment env = isolatedEnvironment(root);
        const QString installRoot = root.filePath(QStringLiteral("xdg_data_home/Tindrel/Application"));
        const QString version = installRoot + QStringLiteral("/versions/99.0.0");
        QVERIFY(QDir().mkpath(version + QStringLiteral("/bin")));
        for (const QString &folder : {root.filePath(QStringLiteral("xdg_data_home/Tindrel")), installRoot,
                                      installRoot + QStringLiteral("/versions"), version, version + QStringLiteral("/bin")})
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QFile program(version + QStringLiteral("/bin/tindrel"));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\necho \"99.0.0 runs with $TINDREL_HANDED_OVER $*\"\n");
        program.close();
        QVERIFY(program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QFile verified(version + QStringLiteral("/.tindrel-version"));
        QVERIFY(verified.open(QIODevice::WriteOnly));
        verified.write("99.0.0");
        verified.close();

        QProcess app;
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(TINDREL_APP_BINARY), {QStringLiteral("--screenshot"), root.filePath(QStringLiteral("shot.png"))});
        QVERIFY2(app.waitForStarted(), qPrintable(app.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(app.state() == QProcess::NotRunning, launchTimeout);
        QCOMPARE(app.exitCode(), 0);
        QCOMPARE(app.readAllStandardOutput(),
                 "99.0.0 runs with 1 --screenshot " + QFile::encodeName(root.filePath(QStringLiteral("shot.png"))) + '\n');
        QVERIFY(!QFile::exists(root.filePath(QStringLiteral("xdg_data_home/Tindrel/Tindrel.store"))));
    }
};

TINDREL_TEST_MAIN(tst_appstartup)
#include "tst_appstartup.moc"
