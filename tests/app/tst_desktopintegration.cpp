// The executable as the desktop meets it: --help and --version without a display, and the install.
#include "TestMain.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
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
        QTest::newRow("help") << QStringLiteral("--help") << QStringLiteral("--screenshot-walk");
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
        QVERIFY2(QString::fromLocal8Bit(app.readAllStandardOutput()).contains(expected),
                 qPrintable(app.readAllStandardError()));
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
