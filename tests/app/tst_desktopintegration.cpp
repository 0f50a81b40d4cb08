// The executable as the desktop meets it: --help and --version without a display, and the install.
#include "TestMain.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMimeDatabase>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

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

    // The libraries only a model, a video export or a picture's text recognition needs are opened by
    // those, so a start never loads them (nor the threads and the seventy-odd libraries they bring).
    void startLoadsNoneOfTheLibrariesOpenedAtFirstUse_data()
    {
        QTest::addColumn<QString>("library");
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

    void installPlacesProgramEntryAndIcon()
    {
        QTemporaryDir prefix;
        QProcess install;
        install.start(QStringLiteral(TINDREL_CMAKE), {QStringLiteral("--install"), QStringLiteral(TINDREL_BUILD_DIR),
                                                      QStringLiteral("--prefix"), prefix.path()});
        QVERIFY(install.waitForFinished(60000));
        QVERIFY2(install.exitCode() == 0, qPrintable(install.readAllStandardError()));
        QVERIFY(QFileInfo(prefix.filePath(QStringLiteral("bin/tindrel"))).isExecutable());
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
