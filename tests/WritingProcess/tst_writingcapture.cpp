#include "TestMain.h"

#include "Theme/TindrelLocalization.h"
#include "WritingProcess/WritingFrameImage.h"
#include "WritingProcess/WritingProcessController.h"
#include "WritingProcess/X11InputMonitor.h"
#include "WritingProcess/X11ScreenCapture.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

using namespace Qt::StringLiterals;

/** The recorder against the real X server of the test's own display: screenshots and xdotool input. */
class tst_writingcapture : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>(Date(800000000));
    bool m_consent = false;

    std::unique_ptr<WritingProcessController> make(const QString &folder, bool allowHeic)
    {
        WritingProcessEnvironment env;
        env.clock = m_clock;
        auto capture = std::make_shared<X11ScreenCapture>();
        env.capture = capture;
        env.screens = [capture] { return capture->screens(); };
        env.inputMonitor = new X11InputMonitor;
        env.systemObserver = new WritingSystemObserver;
        env.inputConsent = [this] { return m_consent; };
        env.setInputConsent = [this](bool consent) { m_consent = consent; };
        env.allowHeic = allowHeic;
        return std::make_unique<WritingProcessController>(WritingProcessStorage(m_dir.filePath(folder)), std::move(env));
    }

    static void xdotool(const QStringList &arguments)
    {
        QCOMPARE(QProcess::execute(u"xdotool"_s, arguments), 0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TindrelLocalization::setUiLanguagesOverride(QStringList{u"en"_s});
        if (QStandardPaths::findExecutable(u"xdotool"_s).isEmpty())
            QFAIL("xdotool is missing: scripts/install-deps installs it");
        QVERIFY(X11ScreenCapture().isAvailable());
    }

    void recordingWritesFramesOfTheDisplay_data()
    {
        QTest::addColumn<bool>("heic");
        QTest::newRow("HEIC") << true;
        QTest::newRow("JPEG fallback") << false;
    }
    void recordingWritesFramesOfTheDisplay()
    {
        QFETCH(bool, heic);
        QVERIFY(!heic || WritingFrameImage::canEncodeHeic());
        auto c = make(heic ? u"heic"_s : u"jpeg"_s, heic);
        const WritingProject p = c->createProject(u"Essay"_s, std::nullopt, std::nullopt, 30);
        QCoro::waitFor(c->startRecording(p.id));
        QVERIFY2(!c->lastError(), qPrintable(c->lastError().value_or(QString())));
        QCOMPARE(c->availableDisplays().size(), 1);
        QVERIFY(c->availableDisplays().first().isPrimary);
        QCOMPARE(c->selectedDisplayID(), c->availableDisplays().first().id);

        m_clock->advance(30); // the interval's tick: the second frame
        // Encoding a 1920 x 1200 HEIC takes seconds on a busy two-core machine.
        QTRY_COMPARE_WITH_TIMEOUT(c->activeProject()->frames.size(), 2, 30000);
        for (const WritingFrame &frame : c->activeProject()->frames) {
            QCOMPARE(frame.width, 1920);
            QCOMPARE(frame.height, 1200);
            QVERIFY(frame.fileName.endsWith(heic ? u".heic"_s : u".jpg"_s));
            QCOMPARE(frame.displayName, c->availableDisplays().first().name);
            const QString path = c->storage().frameURL(p.id, frame.fileName);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray head = file.read(12);
            if (heic)
                QCOMPARE(head.mid(4, 8), QByteArray("ftypheic"));
            else
                QVERIFY(head.startsWith("\xff\xd8"));
            QCOMPARE(WritingFrameImage::load(path).size(), QSize(1920, 1200));
        }
        c->stopRecording();
        QCOMPARE(c->storage().loadProjects().first().totalActiveSeconds, 30);
    }

    void xdotoolInputIsCounted()
    {
        xdotool({u"mousemove"_s, u"100"_s, u"100"_s});
        auto c = make(u"input"_s, false);
        const WritingProject p = c->createProject(u"Essay"_s, std::nullopt, std::nullopt, 60);
        QCoro::waitFor(c->startRecording(p.id));

        // No consent yet: key presses are not counted, the mouse is.
        xdotool({u"key"_s, u"a"_s, u"b"_s});
        xdotool({u"click"_s, u"1"_s});
        QTRY_COMPARE(c->sessionMouseClicks(), 1);
        QCOMPARE(c->sessionKeyPresses(), 0);

        QVERIFY(c->requestInputPermission());
        xdotool({u"key"_s, u"a"_s, u"b"_s, u"c"_s});
        QTRY_COMPARE(c->sessionKeyPresses(), 3);
        // A held key counts once, however many presses the server sees before it is let go.
        xdotool({u"keydown"_s, u"x"_s, u"keydown"_s, u"x"_s, u"keydown"_s, u"x"_s, u"keyup"_s, u"x"_s, u"key"_s, u"y"_s});
        QTRY_COMPARE(c->sessionKeyPresses(), 5);

        xdotool({u"click"_s, u"4"_s, u"click"_s, u"5"_s, u"click"_s, u"6"_s, u"click"_s, u"3"_s});
        QTRY_COMPARE(c->sessionMouseScrolls(), 3);
        QTRY_COMPARE(c->sessionMouseClicks(), 2);

        // Relative motion goes through XTest as a device would; an absolute "mousemove" is a warp.
        xdotool({u"mousemove_relative"_s, u"--"_s, u"300"_s, u"400"_s});
        QTRY_COMPARE(c->sessionMouseDistancePx(), 500);

        c->pauseRecording();
        xdotool({u"click"_s, u"1"_s, u"key"_s, u"z"_s});
        c->stopRecording();
        const WritingProject saved = c->storage().loadProjects().first();
        QCOMPARE(saved.inputKeyPresses, 5);
        QCOMPARE(saved.inputMouseClicks, 2);
        QCOMPARE(saved.inputMouseScrolls, 3);
        QCOMPARE(saved.inputMouseDistancePx, 500);
        QVERIFY(saved.keyboardTelemetryAuthorized);
        // Only counts are kept: nothing that names a key is in the record.
        QFile file(c->storage().metadataURL(p.id));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("keycode"));
    }
};

TINDREL_TEST_MAIN(tst_writingcapture)
#include "tst_writingcapture.moc"
