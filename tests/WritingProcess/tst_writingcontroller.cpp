#include "TestMain.h"

#include "WritingProcessFakes.h"

#include "Theme/TindrelLocalization.h"
#include "WritingProcess/WritingProcessController.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtTest/QSignalSpy>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;
using Type = WritingInputEvent::Type;

class tst_writingcontroller : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<ManualClock> m_clock;
    std::shared_ptr<FakeScreenCapture> m_capture;
    FakeInputMonitor *m_input = nullptr;
    WritingSystemObserver *m_observer = nullptr;
    bool m_consent = false;
    QList<WritingScreenInfo> m_screens;

    std::unique_ptr<WritingProcessController> make()
    {
        WritingProcessEnvironment env;
        env.clock = m_clock;
        env.capture = m_capture;
        env.screens = [this] { return m_screens; };
        m_input = new FakeInputMonitor;
        env.inputMonitor = m_input;
        m_observer = new WritingSystemObserver;
        env.systemObserver = m_observer;
        env.inputConsent = [this] { return m_consent; };
        env.setInputConsent = [this](bool consent) { m_consent = consent; };
        env.allowHeic = false; // the encoder is the capture tests' business; JPEG keeps these fast
        return std::make_unique<WritingProcessController>(storage(), std::move(env));
    }
    [[nodiscard]] WritingProcessStorage storage() const { return WritingProcessStorage(m_dir->filePath(u"wp"_s)); }
    static const WritingProject &project(const WritingProcessController &c, const QUuid &id)
    {
        for (const WritingProject &p : c.projects())
            if (p.id == id)
                return p;
        qFatal("no such project");
    }
    [[nodiscard]] std::optional<WritingProject> onDisk(const QUuid &id) const
    {
        for (const WritingProject &p : storage().loadProjects())
            if (p.id == id)
                return p;
        return std::nullopt;
    }

private Q_SLOTS:
    void initTestCase() { TindrelLocalization::setUiLanguagesOverride(QStringList{u"en"_s}); }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_clock = std::make_shared<ManualClock>(Date(800000000));
        m_capture = std::make_shared<FakeScreenCapture>();
        m_consent = false;
        m_screens = {{7, u"Laptop"_s, QSizeF(320, 200), 1.0}};
    }

    void startTakesFirstFrameAndTicksCaptureAtTheInterval()
    {
        auto c = make();
        const WritingProject p = c->createProject(u"  Essay \n"_s, std::nullopt, std::nullopt, 45);
        QCOMPARE(p.title, u"Essay"_s);
        QCOMPARE(p.intervalSeconds, 30);
        QCoro::waitFor(c->startRecording(p.id));
        QCOMPARE(c->recordingState(), WritingRecordingState::recording(p.id));
        QCOMPARE(c->secondsUntilNextCapture(), 30);
        QCOMPARE(project(*c, p.id).frames.size(), 1);
        const WritingFrame first = project(*c, p.id).frames.first();
        QCOMPARE(first.width, 320);
        QCOMPARE(first.height, 200);
        QCOMPARE(first.displayName, u"Laptop"_s);
        QVERIFY(first.fileName.endsWith(u".jpg"_s));
        QVERIFY(first.byteSize > 0);
        QCOMPARE(first.byteSize, QFileInfo(storage().frameURL(p.id, first.fileName)).size());
        QCOMPARE(QFileInfo(storage().frameURL(p.id, first.fileName)).permissions() & 0x0077, QFile::Permissions());
        QCOMPARE(c->lastCaptureDate(), m_clock->now());

        m_clock->advance(29);
        QCOMPARE(c->sessionElapsedSeconds(), 29);
        QCOMPARE(c->secondsUntilNextCapture(), 1);
        QCOMPARE(project(*c, p.id).frames.size(), 1);
        m_clock->advance(1);
        QCOMPARE(c->secondsUntilNextCapture(), 30);
        QTRY_COMPARE(project(*c, p.id).frames.size(), 2);
        // The capture folded the session: its 30 seconds are in the project and on disk.
        QCOMPARE(project(*c, p.id).totalActiveSeconds, 30);
        QCOMPARE(c->sessionElapsedSeconds(), 0);
        QCOMPARE(onDisk(p.id)->frames.size(), 2);
        QCOMPARE(onDisk(p.id)->inputTrackedSeconds, 30);
    }

    void pauseResumeAndStop()
    {
        auto c = make();
        const WritingProject p = c->createProject(u"Essay"_s, std::nullopt, std::nullopt, 60);
        QCoro::waitFor(c->startRecording(p.id));
        m_clock->advance(48);
        c->pauseRecording();
        QCOMPARE(c->recordingState(), WritingRecordingState::paused(p.id));
        QCOMPARE(onDisk(p.id)->totalActiveSeconds, 48);
        QVERIFY(!m_input->running);
        m_clock->advance(100);
        QCOMPARE(c->secondsUntilNextCapture(), 12);
        QCOMPARE(project(*c, p.id).frames.size(), 1);
        c->pauseRecording(); // no change while paused
        QCOMPARE(c->recordingState(), WritingRecordingState::paused(p.id));

        QCoro::waitFor(c->captureNow(p.id)); // paused: a frame, the countdown untouched
        QCOMPARE(project(*c, p.id).frames.size(), 2);
        QCOMPARE(c->secondsUntilNextCapture(), 12);

        c->resumeRecording();
        QCOMPARE(c->secondsUntilNextCapture(), 12);
        QVERIFY(m_input->running);
        m_clock->advance(5);
        QCoro::waitFor(c->captureNow(p.id)); // recording: the countdown starts over
        QCOMPARE(c->secondsUntilNextCapture(), 60);
        m_clock->advance(3);
        c->stopRecording();
        QCOMPARE(c->recordingState(), WritingRecordingState::idle());
        QCOMPARE(c->secondsUntilNextCapture(), 0);
        QCOMPARE(onDisk(p.id)->totalActiveSeconds, 56);
        QCOMPARE(m_clock->pendingTimers(), 0);
        c->resumeRecording();
        QCOMPARE(c->recordingState(), WritingRecordingState::idle());
    }

    void startingAnotherProjectStopsTheFirst()
    {
        auto c = make();
        const WritingProject q = c->createProject(u"Q"_s, std::nullopt, std::nullopt, 60);
        const WritingProject p = c->createProject(u"P"_s, std::nullopt, std::nullopt, 120);
        QCOMPARE(c->projects().first().id, p.id);
        QCoro::waitFor(c->startRecording(q.id));
        m_clock->advance(7);
        QCoro::waitFor(c->startRecording(p.id));
        QCOMPARE(c->recordingState(), WritingRecordingState::recording(p.id));
        QCOMPARE(c->activeProjectID(), p.id);
        QCOMPARE(onDisk(q.id)->totalActiveSeconds, 7);
        QCOMPARE(project(*c, p.id).frames.size(), 1);
        QCOMPARE(m_clock->pendingTimers(), 1);

        // A project not in the list: the running one is stopped, nothing else happens.
        QCoro::waitFor(c->startRecording(QUuid::createUuid()));
        QCOMPARE(c->recordingState(), WritingRecordingState::idle());
        QVERIFY(!c->lastError());
    }

    void startWithoutScreenCapture()
    {
        m_capture->available = false;
        auto c = make();
        QVERIFY(!c->hasScreenPermission());
        const WritingProject p = c->createProject(u"P"_s, std::nullopt, std::nullopt, 60);
        QCoro::waitFor(c->startRecording(p.id));
        QCOMPARE(c->recordingState(), WritingRecordingState::idle());
        QCOMPARE(c->lastError(), u"Screen capture is not available in this session, so no full-screen writing frames can be taken."_s);
        QCoro::waitFor(c->captureNow(p.id));
        QCOMPARE(c->lastError(), u"Screen capture is not available in this session, so no screenshot can be taken."_s);
        QCOMPARE(m_capture->shots.load(), 0);
    }

    void captureFailuresAndRecovery()
    {
        auto c = make();
        const WritingProject p = c->createProject(u"P"_s, std::nullopt, std::nullopt, 60);
        m_capture->shotError = u"The X server refused."_s;
        QCoro::waitFor(c->captureNow(p.id));
        QCOMPARE(c->lastError(), u"The X server refused."_s);
        QVERIFY(!c->isCapturingFrame());
        m_capture->shotError.reset();
        m_capture->list.clear();
        QCoro::waitFor(c->captureNow(p.id));
        QCOMPARE(c->lastError(), u"No active display found."_s);
        m_capture->list = {{3, u"HDMI-1"_s, QRect(0, 0, 2880, 1800), false}, {9, u"DP-2"_s, QRect(2880, 0, 100, 50), false}};
        c->setSelectedDisplayID(42); // disconnected: no primary either, so the first listed
        QCoro::waitFor(c->captureNow(p.id));
        QVERIFY(!c->lastError());
        QCOMPARE(m_capture->lastDisplay, 3u);
        QCOMPARE(m_capture->lastOutputSize, QSize(1920, 1200));
        QCOMPARE(project(*c, p.id).frames.last().displayName, std::nullopt); // not in the display list
    }

    void lockAndSleep()
    {
        auto c = make();
        const WritingProject p = c->createProject(u"P"_s, std::nullopt, std::nullopt, 30);
        QCoro::waitFor(c->startRecording(p.id));
        m_clock->advance(10);
        m_input->moveTo(QPointF(100, 0));
        QCOMPARE(c->sessionMouseDistancePx(), 100);
        Q_EMIT m_observer->screenLocked();
        QVERIFY(c->isScreenLockedOrAsleep());
        m_clock->advance(100);
        m_input->send({Type::mouseDown});
        QCOMPARE(c->sessionElapsedSeconds(), 10);
        QCOMPARE(c->sessionMouseClicks(), 0);
        QCoro::waitFor(c->captureNow(p.id));
        QCOMPARE(project(*c, p.id).frames.size(), 1);
        QVERIFY(!c->lastError());
        m_input->pointer = QPointF(900, 900);
        Q_EMIT m_observer->screenUnlocked();
        m_input->moveTo(QPointF(900, 910)); // measured from where the pointer was at unlock
        QCOMPARE(c->sessionMouseDistancePx(), 110);
        QCOMPARE(c->secondsUntilNextCapture(), 30); // the extra frame restarted it, frame or not

        // Going to sleep puts the session so far on disk at once.
        m_clock->advance(4);
        Q_EMIT m_observer->willSleep();
        QCOMPARE(onDisk(p.id)->totalActiveSeconds, 14);
        QCOMPARE(onDisk(p.id)->inputMouseDistancePx, 110);
        QCOMPARE(c->recordingState(), WritingRecordingState::recording(p.id));
        Q_EMIT m_observer->didWake();
        QVERIFY(!c->isScreenLockedOrAsleep());
    }

    void quittingFoldsTheSession()
    {
        QUuid id;
        {
            auto c = make();
            id = c->createProject(u"P"_s, std::nullopt, std::nullopt, 60).id;
            QCoro::waitFor(c->startRecording(id));
            m_clock->advance(17);
        }
        QCOMPARE(onDisk(id)->totalActiveSeconds, 17);
        auto reopened = make();
        QCOMPARE(reopened->recordingState(), WritingRecordingState::idle());
        QCOMPARE(reopened->activeProjectID(), id);
    }

    void captureOutlivingItsProjectLeavesNothing()
    {
        auto c = make();
        const WritingProject p = c->createProject(u"P"_s, std::nullopt, std::nullopt, 60);
        QCoro::waitFor(c->refreshDisplays());
        QSemaphore gate;
        m_capture->gate = &gate;
        auto running = c->captureNow(p.id);
        QVERIFY(c->isCapturingFrame());
        c->deleteProject(p.id);
        QVERIFY(!QFileInfo::exists(storage().projectDirectory(p.id)));
        gate.release();
        QCoro::waitFor(std::move(running));
        QVERIFY(!c->isCapturingFrame());
        QVERIFY(!QFileInfo::exists(storage().projectDirectory(p.id)));
        QVERIFY(!c->lastError());
    }

    void tickSkipsWhileACaptureRuns()
    {
        auto c = make();
        const WritingProject p = c->createProject(u"P"_s, std::nullopt, std::nullopt, 30);
        QCoro::waitFor(c->startRecording(p.id));
        QSemaphore gate;
        m_capture->gate = &gate;
        auto manual = c->captureNow(p.id);
        m_clock->advance(30); // expires during the manual capture: restarted, skipped
        QCOMPARE(c->secondsUntilNextCapture(), 30);
        gate.release(5);
        QCoro::waitFor(std::move(manual));
        QCOMPARE(project(*c, p.id).frames.size(), 2);
    }

    void countingRules()
    {
        auto c = make();
        const WritingProject p = c->createProject(u"P"_s, std::nullopt, std::nullopt, 60);
        QCoro::waitFor(c->startRecording(p.id));
        QVERIFY(m_input->running);
        QVERIFY(!m_input->keys); // no consent: key presses are not even asked for
        m_input->send({Type::mouseDown});
        m_input->send({Type::mouseDown});
        QCOMPARE(c->sessionMouseClicks(), 2);

        for (int i = 1; i <= 10; ++i)
            m_input->moveTo(QPointF(0.5 * i, 0));
        QCOMPARE(c->sessionMouseDistancePx(), 5);
        m_input->moveTo(QPointF(2005, 0)); // a jump: nothing, measured from here on
        QCOMPARE(c->sessionMouseDistancePx(), 5);
        m_input->moveTo(QPointF(2005, 3));
        QCOMPARE(c->sessionMouseDistancePx(), 8);

        WritingInputEvent swipe{Type::scrollWheel};
        swipe.hasPreciseScrollingDeltas = true;
        swipe.phaseBegan = true;
        m_input->send(swipe);
        swipe.phaseBegan = false;
        swipe.scrollingDeltaY = -60;
        swipe.scrollingDeltaX = 30;
        m_input->send(swipe);
        swipe.momentum = true;
        m_input->send(swipe);
        WritingInputEvent notch{Type::scrollWheel};
        notch.scrollingDeltaY = 1;
        m_input->send(notch);
        QCOMPARE(c->sessionMouseScrolls(), 4);

        QVERIFY(c->requestInputPermission());
        QVERIFY(m_input->keys);
        QVERIFY(project(*c, p.id).keyboardTelemetryAuthorized);
        m_input->send({Type::keyDown});
        m_input->send({Type::keyDown, true});
        QCOMPARE(c->sessionKeyPresses(), 1);

        // Withdrawn while recording: stored at once, the monitor stops asking for keys, and a key
        // event that still arrives counts for nothing; what was counted stays.
        QSignalSpy permission(c.get(), &WritingProcessController::hasInputPermissionChanged);
        c->setKeyCountingConsent(false);
        QVERIFY(!m_consent);
        QVERIFY(!c->hasInputPermission());
        QCOMPARE(permission.size(), 1);
        QVERIFY(m_input->running && !m_input->keys);
        c->handleInputEvent({Type::keyDown});
        QCOMPARE(c->sessionKeyPresses(), 1);
        c->setKeyCountingConsent(true);
        QVERIFY(m_consent && m_input->keys);

        c->pauseRecording();
        const WritingProject folded = *onDisk(p.id);
        QCOMPARE(folded.inputKeyPresses, 1);
        QCOMPARE(folded.inputMouseClicks, 2);
        QCOMPARE(folded.inputMouseScrolls, 4);
        QCOMPARE(folded.inputMouseDistancePx, 8);
        QCOMPARE(c->sessionMouseClicks(), 0);
        // Paused: an event that arrives anyway counts for nothing.
        c->handleInputEvent({Type::mouseDown});
        QCOMPARE(c->sessionMouseClicks(), 0);
    }

    void intervalChangeShortensTheCountdown_data()
    {
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("to");
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("60 to 300, 40 left") << 60ll << 300ll << 20ll << 40ll;
        QTest::newRow("300 to 30, 200 left") << 300ll << 30ll << 100ll << 30ll;
    }
    void intervalChangeShortensTheCountdown()
    {
        QFETCH(qint64, from);
        QFETCH(qint64, to);
        QFETCH(qint64, elapsed);
        auto c = make();
        const WritingProject other = c->createProject(u"O"_s, std::nullopt, std::nullopt, 60);
        const WritingProject p = c->createProject(u"P"_s, std::nullopt, std::nullopt, from);
        QCoro::waitFor(c->startRecording(p.id));
        m_clock->advance(double(elapsed));
        c->updateInterval(p.id, to);
        QTEST(c->secondsUntilNextCapture(), "expected");
        const qint64 now = c->secondsUntilNextCapture();
        c->updateInterval(other.id, 30);
        QCOMPARE(c->secondsUntilNextCapture(), now);
        QCOMPARE(onDisk(p.id)->intervalSeconds, to);
    }

    void projectAndFrameEdits()
    {
        TindrelLocalization::setUiLanguagesOverride(QStringList{u"zh-CN"_s});
        auto c = make();
        const WritingProject untitled = c->createProject(u"   "_s, QUuid::createUuid(), u"IA"_s, 120);
        TindrelLocalization::setUiLanguagesOverride(QStringList{u"en"_s});
        QCOMPARE(untitled.title, u"未命名写作项目"_s);
        QCOMPARE(onDisk(untitled.id)->linkedTaskTitle, u"IA"_s);
        const WritingProject p = c->createProject(u"P"_s, std::nullopt, std::nullopt, 60);
        for (int i = 0; i < 4; ++i) {
            m_clock->advance(60);
            QCoro::waitFor(c->captureNow(p.id));
        }
        QCOMPARE(project(*c, p.id).frames.size(), 4);
        const auto frames = project(*c, p.id).frames;

        m_clock->advance(1);
        c->renameProject(p.id, u" \n "_s);
        QCOMPARE(project(*c, p.id).title, u"P"_s);
        c->renameProject(p.id, u"  Draft\n"_s);
        QCOMPARE(onDisk(p.id)->title, u"Draft"_s);

        c->updateFrameNote(p.id, frames[1].id, u"  intro "_s);
        QCOMPARE(onDisk(p.id)->frames[1].note, u"  intro "_s);

        c->deleteFrame(p.id, frames[2].id);
        QVERIFY(!QFileInfo::exists(storage().frameURL(p.id, frames[2].fileName)));
        QCOMPARE(onDisk(p.id)->deletedTimestamps.size(), 1);
        QCOMPARE(onDisk(p.id)->frames.size(), 3);

        c->toggleFrameIncluded(p.id, frames[0].id);
        c->toggleFrameIncluded(p.id, frames[3].id);
        const Date before = project(*c, p.id).updatedAt;
        m_clock->advance(5);
        c->deselectAllFrames(p.id);
        c->selectAllFrames(p.id);
        c->invertFrameSelection(p.id);
        QCOMPARE(project(*c, p.id).excludedFrames().size(), 3);
        QVERIFY(project(*c, p.id).updatedAt > before);
        c->toggleFrameIncluded(p.id, frames[1].id);
        QCOMPARE(c->deleteExcludedFrames(p.id), 2);
        QCOMPARE(c->deleteExcludedFrames(p.id), 0);
        QCOMPARE(onDisk(p.id)->frames.size(), 1);
        QCOMPARE(onDisk(p.id)->totalCapturedCount(), 4);

        c->setActiveProjectID(untitled.id);
        c->deleteProject(p.id);
        QCOMPARE(c->activeProjectID(), untitled.id);
        QVERIFY(!QFileInfo::exists(storage().projectDirectory(p.id)));
        c->deleteProject(untitled.id);
        QCOMPARE(c->activeProjectID(), std::nullopt);
        QVERIFY(!c->activeProject());
    }

    void failedSaveKeepsTheChange()
    {
        auto c = make();
        const WritingProject p = c->createProject(u"P"_s, std::nullopt, std::nullopt, 60);
        QFile::remove(storage().metadataURL(p.id));
        QDir().mkpath(storage().metadataURL(p.id)); // a folder where the record goes: the write fails
        c->renameProject(p.id, u"Renamed"_s);
        QVERIFY(c->lastError());
        QCOMPARE(project(*c, p.id).title, u"Renamed"_s);
    }

    void displayList()
    {
        m_capture->list = {{12, u"HDMI-1"_s, QRect(1920, 0, 1280, 1024), false},
                           {4, u"DP-1"_s, QRect(0, 0, 3024, 1964), true},
                           {2, u"VGA-1"_s, QRect(0, 0, 40, 40), false},
                           {30, u"X"_s, QRect(0, 0, 800, 600), false}};
        m_screens = {{12, u"Left"_s, QSizeF(1280, 1024), 1.0},
                     {4, u"Built-in"_s, QSizeF(1512, 982), 2.0},
                     {4, u"Duplicate"_s, QSizeF(10, 10), 3.0},
                     {std::nullopt, u"No number"_s, QSizeF(10, 10), 1.0}};
        auto c = make();
        c->setSelectedDisplayID(99);
        QCoro::waitFor(c->refreshDisplays());
        const auto list = c->availableDisplays();
        QCOMPARE(list.size(), 4);
        QCOMPARE(list[0].id, 4u);
        QVERIFY(list[0].isPrimary);
        QCOMPARE(list[0].name, u"Built-in"_s);
        QCOMPARE(list[0].width, 1512);
        QCOMPARE(list[0].pixelWidth(), 3024);
        QCOMPARE(list[1].id, 2u);
        QCOMPARE(list[1].name, u"Display 2"_s);
        QCOMPARE(list[1].scaleFactor, 2.0);
        QCOMPARE(list[1].width, 64);
        QCOMPARE(list[2].id, 12u);
        QCOMPARE(list[3].name, u"Display 30"_s);
        QCOMPARE(c->selectedDisplayID(), 4u);
        c->setSelectedDisplayID(12);
        QCoro::waitFor(c->refreshDisplays());
        QCOMPARE(c->selectedDisplayID(), 12u);

        // Without capture the window system's screens, one without a number skipped; the
        // toolkit's primary screen is the main display, and without one the first numbered screen.
        m_capture->available = false;
        m_screens[1].isPrimary = true;
        QCoro::waitFor(c->refreshDisplays());
        QCOMPARE(c->availableDisplays().size(), 3);
        QCOMPARE(c->availableDisplays()[0].name, u"Built-in"_s);
        QCOMPARE(c->availableDisplays()[2].name, u"Left"_s);
        QVERIFY(c->availableDisplays()[0].isPrimary);
        QVERIFY(!c->availableDisplays()[2].isPrimary);
        m_screens[1].isPrimary = false;
        QCoro::waitFor(c->refreshDisplays());
        QCOMPARE(c->availableDisplays()[0].name, u"Left"_s);
        QVERIFY(c->availableDisplays()[0].isPrimary);
        QCOMPARE(std::count_if(c->availableDisplays().cbegin(), c->availableDisplays().cend(),
                               [](const WritingDisplayOption &o) { return o.isPrimary; }), 1);
        m_screens.clear();
        QCoro::waitFor(c->refreshDisplays());
        QCOMPARE(c->selectedDisplayID(), std::nullopt);
    }

    void projectsLoadInTheBackground()
    {
        WritingProject stored;
        stored.id = QUuid::createUuid();
        stored.title = u"Stored"_s;
        QVERIFY(storage().saveProject(stored));
        // A FIFO in a project's place is never opened for reading, so the load finishes.
        const QString fifoProject = storage().projectDirectory(QUuid::createUuid());
        QVERIFY(QDir().mkpath(fifoProject));
        QCOMPARE(QProcess::execute(u"mkfifo"_s, {fifoProject + u"/project.json"_s}), 0);

        WritingProcessEnvironment env;
        env.clock = m_clock;
        env.capture = m_capture;
        env.loadProjectsInBackground = true;
        WritingProcessController c(storage(), std::move(env));
        QVERIFY(c.projects().isEmpty()); // the constructor read nothing
        const WritingProject made = c.createProject(u"Made meanwhile"_s, std::nullopt, std::nullopt, 60);
        QSignalSpy loaded(&c, &WritingProcessController::projectsChanged);
        QVERIFY(loaded.wait(10000));
        QCOMPARE(c.projects().size(), 2);
        QCOMPARE(c.projects()[0].id, made.id);
        QCOMPARE(c.projects()[1].title, u"Stored"_s);
        QCOMPARE(c.activeProjectID(), made.id);
    }

    void systemSignalsOnlyFromTheirOwners()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            QSKIP("no session bus");
        QDBusConnection owner = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"owner"_s);
        QDBusConnection intruder = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"intruder"_s);
        QVERIFY(owner.registerService(u"org.freedesktop.login1"_s));
        QVERIFY(owner.registerService(u"org.freedesktop.ScreenSaver"_s));
        LogindSystemObserver observer(bus, bus);
        QSignalSpy sleeps(&observer, &WritingSystemObserver::willSleep);
        QSignalSpy wakes(&observer, &WritingSystemObserver::didWake);
        QSignalSpy locks(&observer, &WritingSystemObserver::screenLocked);
        QSignalSpy unlocks(&observer, &WritingSystemObserver::screenUnlocked);
        const auto emitFrom = [](QDBusConnection &c, const QString &path, const QString &iface, const QString &name,
                                 bool value) {
            QDBusMessage signal = QDBusMessage::createSignal(path, iface, name);
            signal << value;
            QVERIFY(c.send(signal));
            // A round trip on the same connection: the bus has handled the signal before it answers.
            c.interface()->isServiceRegistered(u"org.freedesktop.DBus"_s);
        };
        const QString login = u"/org/freedesktop/login1"_s;
        const QString manager = u"org.freedesktop.login1.Manager"_s;
        emitFrom(intruder, login, manager, u"PrepareForSleep"_s, true);
        emitFrom(intruder, u"/org/freedesktop/ScreenSaver"_s, u"org.freedesktop.ScreenSaver"_s, u"ActiveChanged"_s, true);
        emitFrom(owner, login, manager, u"PrepareForSleep"_s, false);
        QVERIFY(wakes.wait());
        emitFrom(owner, u"/org/freedesktop/ScreenSaver"_s, u"org.freedesktop.ScreenSaver"_s, u"ActiveChanged"_s, false);
        QVERIFY(unlocks.wait());
        QCOMPARE(sleeps.size(), 0);
        QCOMPARE(locks.size(), 0);
        emitFrom(owner, login, manager, u"PrepareForSleep"_s, true);
        QVERIFY(sleeps.wait());
    }
};

TINDREL_TEST_MAIN(tst_writingcontroller)
#include "tst_writingcontroller.moc"
