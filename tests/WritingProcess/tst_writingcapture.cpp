#include "EventLoopWait.h"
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

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <cstdlib>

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

    // A monitor unplugged or a new resolution resizes the root while the recorder runs: capture
    // follows the new size (RandR's notice) instead of the size read when it connected.
    void captureFollowsAResizedScreen()
    {
        X11ScreenCapture capture;
        const auto before = capture.displays();
        QVERIFY(before && !before->isEmpty());
        QCOMPARE(before->first().pixelRect.size(), QSize(1920, 1200));

        xcb_connection_t *c = xcb_connect(nullptr, nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        std::free(xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr));
        auto *resources = xcb_randr_get_screen_resources_current_reply(c, xcb_randr_get_screen_resources_current(c, root), nullptr);
        QVERIFY(resources);
        const xcb_randr_crtc_t crtc = xcb_randr_get_screen_resources_current_crtcs(resources)[0];
        auto *info = xcb_randr_get_crtc_info_reply(c, xcb_randr_get_crtc_info(c, crtc, resources->config_timestamp), nullptr);
        QVERIFY(info);
        QList<xcb_randr_output_t> outputs(xcb_randr_get_crtc_info_outputs(info),
                                          xcb_randr_get_crtc_info_outputs(info) + xcb_randr_get_crtc_info_outputs_length(info));
        const auto setCrtc = [&](xcb_randr_mode_t mode, const QList<xcb_randr_output_t> &to) {
            std::free(xcb_randr_set_crtc_config_reply(
                c, xcb_randr_set_crtc_config(c, crtc, XCB_CURRENT_TIME, resources->config_timestamp, 0, 0, mode,
                                             XCB_RANDR_ROTATION_ROTATE_0, quint32(to.size()), to.constData()), nullptr));
        };
        const auto setSize = [&](QSize size) {
            xcb_generic_error_t *error = xcb_request_check(
                c, xcb_randr_set_screen_size_checked(c, root, quint16(size.width()), quint16(size.height()), 400, 250));
            std::free(error);
            return error == nullptr;
        };
        setCrtc(XCB_NONE, {}); // Xvfb shrinks its screen only with its one output off
        QVERIFY(setSize(QSize(1600, 1000)));
        QVERIFY(EventLoopWait::until([&] {
            const auto now = capture.displays();
            return now && !now->isEmpty() && now->first().pixelRect.size() == QSize(1600, 1000);
        }));
        const auto shot = capture.screenshot(capture.displays()->first(), QSize(800, 500));
        QVERIFY2(shot, qPrintable(shot ? QString() : shot.error()));
        QCOMPARE(shot->size(), QSize(800, 500));

        QVERIFY(setSize(QSize(1920, 1200)));
        setCrtc(info->mode, outputs);
        QVERIFY(EventLoopWait::until([&] {
            const auto now = capture.displays();
            return now && !now->isEmpty() && now->first().pixelRect.size() == QSize(1920, 1200);
        }));
        std::free(info);
        std::free(resources);
        xcb_disconnect(c);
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

        // Relative motion goes through XTest as a device would; an absolute "mousemove" makes no raw
        // event (as a warp or an absolute device's jump) and still counts its distance.
        xdotool({u"mousemove_relative"_s, u"--"_s, u"300"_s, u"400"_s});
        QTRY_COMPARE(c->sessionMouseDistancePx(), 500);
        xdotool({u"mousemove"_s, u"700"_s, u"500"_s});
        QTRY_COMPARE(c->sessionMouseDistancePx(), 800);

        c->pauseRecording();
        xdotool({u"click"_s, u"1"_s, u"key"_s, u"z"_s});
        c->stopRecording();
        const WritingProject saved = c->storage().loadProjects().first();
        QCOMPARE(saved.inputKeyPresses, 5);
        QCOMPARE(saved.inputMouseClicks, 2);
        QCOMPARE(saved.inputMouseScrolls, 3);
        QCOMPARE(saved.inputMouseDistancePx, 800);
        QVERIFY(saved.keyboardTelemetryAuthorized);
        // Only counts are kept: nothing that names a key is in the record.
        QFile file(c->storage().metadataURL(p.id));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("keycode"));
    }
};

TINDREL_TEST_MAIN(tst_writingcapture)
#include "tst_writingcapture.moc"
