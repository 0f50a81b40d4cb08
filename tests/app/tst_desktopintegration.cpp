// The executable as the desktop meets it: --help and --version without a display, the libraries a
// start loads, and the install.
#include "TestMain.h"

#include "Platform/TypedDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMimeDatabase>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

class tst_desktopintegration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersWithoutADisplay_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("expected");
        QTest::newRow("version") << QStringLiteral("--version") << QStringLiteral("Tindrel " TINDREL_VERSION_TEXT);
        QTest::newRow("help") << QStringLiteral("--help") << QStringLiteral("A Tindrel backup to import.");
    }
    void answersWithoutADisplay()
    {
        QFETCH(QString, option);
        QFETCH(QString, expected);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // Asking for the X platform proves no window system is touched: it would fail without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        QProcess app;
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(TINDREL_APP_BINARY), {option});
        QVERIFY(app.waitForFinished(20000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        const QString out = QString::fromLocal8Bit(app.readAllStandardOutput());
        QVERIFY2(out.contains(expected), qPrintable(app.readAllStandardError()));
        // The screenshot options are for development: they are not in the help text.
        QVERIFY(!out.contains(QStringLiteral("screenshot")));
    }

    // Without a display the program says what it needs, for any arguments, instead of aborting.
    void startsWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("plain") << QStringList{};
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--bogus")};
    }
    void startsWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        QProcess app;
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(TINDREL_APP_BINARY), arguments);
        QVERIFY(app.waitForFinished(20000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 1);
        const QString error = QString::fromLocal8Bit(app.readAllStandardError());
        QVERIFY2(error.contains(QStringLiteral("Tindrel needs a graphical session (X11): DISPLAY is not set")), qPrintable(error));
        QVERIFY(!error.contains(QStringLiteral("Reinstalling")));
    }

    // The libraries only a model, a video export, a picture's text recognition or the school sync
    // needs are opened by those, so a start never loads them (nor the threads and the seventy-odd
    // libraries they bring).
    void startLoadsNoneOfTheLibrariesOpenedAtFirstUse_data()
    {
        QTest::addColumn<QString>("library");
        QTest::newRow("QtWebEngine") << QStringLiteral("libQt6WebEngine");
        QTest::newRow("OpenBLAS") << QStringLiteral("libopenblas");
        QTest::newRow("libavcodec") << QStringLiteral("libavcodec");
        QTest::newRow("libavformat") << QStringLiteral("libavformat");
        QTest::newRow("libswscale") << QStringLiteral("libswscale");
        QTest::newRow("tesseract") << QStringLiteral("libtesseract");
    }
    void startLoadsNoneOfTheLibrariesOpenedAtFirstUse()
    {
        QFETCH(QString, library);
        // The dynamic loader itself lists what it would load at exec, without running the program.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
        QProcess loader;
        loader.setProcessEnvironment(env);
        loader.start(QStringLiteral(TINDREL_APP_BINARY), {});
        QVERIFY(loader.waitForFinished(20000));
        QCOMPARE(loader.exitCode(), 0);
        const QString loaded = QString::fromLocal8Bit(loader.readAllStandardOutput());
        QVERIFY2(loaded.contains(QStringLiteral("libQt6Core.so")), qPrintable(loaded));
        QVERIFY2(!loaded.contains(library), qPrintable(loaded));
    }

    // The web engine comes with the sync sheet's web view, from the library beside the program.
    void syncSheetLoadsTheWebEngine()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
            const QString path = root.filePath(QString::fromLatin1(name).toLower());
            QVERIFY(QDir().mkpath(path));
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            env.insert(QString::fromLatin1(name), path);
        }
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // The sheet's sign-in page asks for the school's site: here every request goes to a closed
        // loopback port, so nothing leaves the machine.
        env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--proxy-server=127.0.0.1:9"));
        // The test session may run as root, where the engine's renderer sandbox refuses to start.
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        {
            TypedDefaults defaults(root.filePath(QStringLiteral("xdg_config_home/Tindrel/Tindrel.ini")));
            defaults.setInteger(QStringLiteral("tindrel.acceptedPrivacyRevision"), 2);
            defaults.setText(QStringLiteral("tindrel.lastSeenWhatsNewVersion"), QStringLiteral(TINDREL_VERSION_TEXT));
            QVERIFY(defaults.sync());
        }
        const QString data = root.filePath(QStringLiteral("xdg_data_home/Tindrel"));
        QVERIFY(QDir().mkpath(data));
        QFile profile(data + QStringLiteral("/LearningProfile.json"));
        QVERIFY(profile.open(QIODevice::WriteOnly));
        profile.write("{\"name\":\"Ana\",\"curriculum\":\"ib\",\"subjects\":[\"TOK\"],\"extraLearning\":[],"
                      "\"completedTasks\":0,\"totalTasks\":0}");
        profile.close();

        const QString shot = root.filePath(QStringLiteral("sync.png"));
        QProcess app;
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(TINDREL_APP_BINARY), {QStringLiteral("--screenshot-sync"), shot});
        QVERIFY(app.waitForFinished(180000));
        const QString errors = QString::fromLocal8Bit(app.readAllStandardError());
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QVERIFY2(app.exitCode() == 0, qPrintable(errors));
        const QString out = QString::fromLocal8Bit(app.readAllStandardOutput());
        QVERIFY2(out.contains(QStringLiteral("web engine at the first frame: no\n")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("web engine with the sync sheet: yes\n")), qPrintable(out));
        QVERIFY2(!errors.contains(QStringLiteral("could not be loaded")), qPrintable(errors));
        // HEIC pictures open their library when the first one is read or written.
        QVERIFY2(out.contains(QStringLiteral("HEIC library at the first frame: no\n")), qPrintable(out));
        // The share context is made on a thread of its own, yet every window's context and the
        // web engine's are made in its group.
        QVERIFY2(out.contains(QStringLiteral("window shares the web view's graphics context: yes\n")), qPrintable(out));
        // Flat windows draw in one pass: a first start compiles fewer shader variants.
        QVERIFY2(out.contains(QStringLiteral("window draws with a depth buffer: no\n")), qPrintable(out));
        QVERIFY2(!errors.contains(QStringLiteral("initialized from a plugin")), qPrintable(errors));
        QVERIFY2(!errors.contains(QStringLiteral("OpenGL context creation failed")), qPrintable(errors));
        QVERIFY2(!errors.contains(QStringLiteral("resource sharing is not set up")), qPrintable(errors));
        QVERIFY2(!errors.contains(QStringLiteral("must be set before QCoreApplication")), qPrintable(errors));
        const QImage image(shot);
        QVERIFY(!image.isNull());
        QFile::remove(QStringLiteral(TINDREL_SCREENSHOT_DIR "/sync-sheet.png"));
        QVERIFY(QDir().mkpath(QStringLiteral(TINDREL_SCREENSHOT_DIR)));
        QVERIFY(image.save(QStringLiteral(TINDREL_SCREENSHOT_DIR "/sync-sheet.png")));
    }

    void installPlacesProgramEntryAndIcon()
    {
        QTemporaryDir prefix;
        QProcess install;
        install.start(QStringLiteral(TINDREL_CMAKE), {QStringLiteral("--install"), QStringLiteral(TINDREL_BUILD_DIR),
                                                      QStringLiteral("--prefix"), prefix.path()});
        QVERIFY(install.waitForFinished(60000));
        QVERIFY2(install.exitCode() == 0, qPrintable(install.readAllStandardError()));
        QVERIFY(QFileInfo(prefix.filePath(QStringLiteral("bin/tindrel"))).isExecutable());
        // The school sync's web engine, which the program opens from its private library folder.
        QVERIFY(QFile::exists(prefix.filePath(QStringLiteral(TINDREL_PRIVATE_LIBDIR "/libtindrel_schoolweb.so"))));
        const QString entry = prefix.filePath(QStringLiteral("share/applications/com.quelmarsh.tindrel.desktop"));
        QVERIFY(QFile::exists(entry));
        QVERIFY(QFile::exists(prefix.filePath(QStringLiteral("share/icons/hicolor/scalable/apps/com.quelmarsh.tindrel.svg"))));
        QVERIFY(QFile::exists(prefix.filePath(QStringLiteral("share/icons/hicolor/symbolic/apps/com.quelmarsh.tindrel-symbolic.svg"))));
        // The backups' own type: the desktop offers Tindrel for them, not for every JSON file.
        QFile desktopEntry(entry);
        QVERIFY(desktopEntry.open(QIODevice::ReadOnly));
        const QString entryText = QString::fromUtf8(desktopEntry.readAll());
        QVERIFY(entryText.contains(QStringLiteral("\nMimeType=application/x-tindrel-backup;\n")));
        QVERIFY(!entryText.contains(QStringLiteral("application/json")));
        QVERIFY(QFile::exists(prefix.filePath(QStringLiteral("share/mime/packages/com.quelmarsh.tindrel.xml"))));
        qputenv("XDG_DATA_DIRS", prefix.filePath(QStringLiteral("share")).toLocal8Bit() + ":/usr/share");
        const QMimeDatabase types;
        QCOMPARE(types.mimeTypeForFile(QStringLiteral("Tindrel-Task-Backup-20261216.json"), QMimeDatabase::MatchExtension).name(),
                 QStringLiteral("application/x-tindrel-backup"));
        QCOMPARE(types.mimeTypeForFile(QStringLiteral("AutomaticBackup.json"), QMimeDatabase::MatchExtension).name(),
                 QStringLiteral("application/x-tindrel-backup"));
        QVERIFY(types.mimeTypeForName(QStringLiteral("application/x-tindrel-backup")).inherits(QStringLiteral("application/json")));
        QCOMPARE(types.mimeTypeForFile(QStringLiteral("notes.json"), QMimeDatabase::MatchExtension).name(),
                 QStringLiteral("application/json"));
        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        if (validator.isEmpty())
            QSKIP("desktop-file-validate is not installed (scripts/install-deps brings it)");
        QProcess validate;
        validate.start(validator, {entry});
        QVERIFY(validate.waitForFinished(20000));
        QVERIFY2(validate.exitCode() == 0, qPrintable(validate.readAllStandardOutput()));
    }
};

TINDREL_TEST_MAIN(tst_desktopintegration)
#include "tst_desktopintegration.moc"
