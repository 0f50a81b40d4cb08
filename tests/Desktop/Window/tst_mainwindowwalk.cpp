// Starts the real application on the session's X display and walks every sidebar page with the
// keyboard, in light and dark, English and Chinese; the pictures stay in the build folder.
#include "Platform/TypedDefaults.h"

#include "TestMain.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

class tst_mainwindowwalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    void walkEveryPage_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QString>("language");
                QTest::newRow("light-en") << QByteArray("light") << QStringLiteral("en_US");
        QTest::newRow("dark-en") << QByteArray("dark") << QStringLiteral("en_US");
        QTest::newRow("light-zh") << QByteArray("light") << QStringLiteral("zh_CN");
        QTest::newRow("dark-zh") << QByteArray("dark") << QStringLiteral("zh_CN");
    }
    void walkEveryPage()
    {
        QFETCH(QByteArray, mode);
        QFETCH(QString, language);
        QTemporaryDir root;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
            const QString path = root.filePath(QString::fromLatin1(name).toLower());
            QVERIFY(QDir().mkpath(path));
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            env.insert(QString::fromLatin1(name), path);
        }
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("LANGUAGE"), language);
        env.insert(QStringLiteral("LANG"), language + QStringLiteral(".UTF-8"));
        env.remove(QStringLiteral("LC_ALL"));
        env.remove(QStringLiteral("QT_QUICK_CONTROLS_STYLE"));
        {
            TypedDefaults defaults(root.filePath(QStringLiteral("xdg_config_home/Tindrel/Tindrel.ini")));
            defaults.setInteger(QStringLiteral("tindrel.acceptedPrivacyRevision"), 2);
            defaults.setText(QStringLiteral("tindrel.lastSeenWhatsNewVersion"), QStringLiteral(TINDREL_VERSION_TEXT));
            defaults.setBytes(QStringLiteral("tindrel.appearance"),
                              "{\"displayMode\":\"" + mode + "\",\"backgroundStyle\":\"aurora\",\"accent\":\"blue\"}");
            QVERIFY(defaults.sync());
        }
        const QString data = root.filePath(QStringLiteral("xdg_data_home/Tindrel"));
        QVERIFY(QDir().mkpath(data));
        QFile profile(data + QStringLiteral("/LearningProfile.json"));
        QVERIFY(profile.open(QIODevice::WriteOnly));
        profile.write("{\"name\":\"Ana Lima\",\"curriculum\":\"ib\",\"subjects\":[\"TOK\",\"EE\",\"CAS\"],"
                      "\"extraLearning\":[],\"completedTasks\":0,\"totalTasks\":0}");
        profile.close();

        const QString folder = QStringLiteral(TINDREL_SCREENSHOT_DIR "/") + QString::fromLatin1(QTest::currentDataTag());
        QDir(folder).removeRecursively();
        QProcess app;
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(TINDREL_APP_BINARY), {QStringLiteral("--screenshot-walk"), folder});
        QVERIFY2(app.waitForStarted(), qPrintable(app.errorString()));
        // The walk itself gives up after a minute without progress on one page; ten pages on a loaded
        // machine take minutes.
        QTRY_VERIFY_WITH_TIMEOUT(app.state() == QProcess::NotRunning, 600000);
        const QString errors = QString::fromLocal8Bit(app.readAllStandardError());
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QVERIFY2(app.exitCode() == 0, qPrintable(errors));
        for (const QString &line : errors.split(u'\n', Qt::SkipEmptyParts)) {
            const bool warning = line.contains(QLatin1String(".qml")) || line.contains(QLatin1String("QML"))
                || line.contains(QLatin1String("Binding loop")) || line.contains(QLatin1String("TypeError"));
            QVERIFY2(!warning, qPrintable(line));
        }

        QFile visited(folder + QStringLiteral("/pages.txt"));
        QVERIFY(visited.open(QIODevice::ReadOnly));
        const QStringList pages = QString::fromUtf8(visited.readAll()).split(u'\n');
        QCOMPARE(pages, (QStringList{"home", "tasks", "courses", "attendance", "messages", "today", "week",
                                     "intelligence", "writingProcess", "profile"}));
        const bool dark = mode == "dark";
        for (int i = 0; i < pages.size(); ++i) {
            const QImage shot(folder + QStringLiteral("/%1-%2.png").arg(i + 1, 2, 10, QLatin1Char('0')).arg(pages[i]));
            QVERIFY(!shot.isNull());
            // The page's own area, right of the sidebar and below the toolbar, in the chosen appearance.
            const QColor page = shot.pixelColor(shot.width() - 20, shot.height() - 20);
            QVERIFY2(dark ? page.lightness() < 80 : page.lightness() > 200, qPrintable(pages[i] + page.name()));
        }
    }
};

TINDREL_TEST_MAIN(tst_mainwindowwalk)
#include "tst_mainwindowwalk.moc"
