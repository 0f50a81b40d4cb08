#include "WritingProcess/WritingProcessController.h"

#include "WritingProcess/WritingFrameImage.h"
#include "WritingProcess/X11InputMonitor.h"
#include "WritingProcess/X11ScreenCapture.h"

#include "Platform/TypedDefaults.h"
#include "Theme/TindrelBilingualText.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QCoreApplication>
#include <QtCore/QFutureWatcher>
#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <qcoro/qcorofuture.h>

#include <cmath>

namespace {

const QString keyCountingConsentKey = QStringLiteral("writingProcessKeyCountingConsent");

struct ShotOutcome
{
    QImage image;
    QString error;
};

struct WriteOutcome
{
    WritingFrameImage::Written written;
    QString error;
    bool ok = false;
};

} // namespace

WritingProcessEnvironment WritingProcessEnvironment::system(std::shared_ptr<Clock> clock)
{
    WritingProcessEnvironment env;
    env.clock = std::move(clock);
    auto capture = std::make_shared<X11ScreenCapture>();
    env.capture = capture;
    env.screens = [capture] { return capture->screens(); };
    env.inputMonitor = new X11InputMonitor();
    env.systemObserver = new LogindSystemObserver(QDBusConnection::systemBus(), QDBusConnection::sessionBus());
    auto defaults = std::make_shared<TypedDefaults>();
    env.inputConsent = [defaults] { return defaults->boolean(keyCountingConsentKey).valueOr(false); };
    env.setInputConsent = [defaults](bool consent) {
        defaults->setBoolean(keyCountingConsentKey, consent);
        (void)defaults->sync();
    };
    // Frames are HEIC where libheif can write it, found at the first frame (which falls back to
    // JPEG otherwise): asking now would load the library and its codecs with every start.
    env.allowHeic = true;
    env.loadProjectsInBackground = true;
    return env;
}

WritingProcessController::WritingProcessController(WritingProcessStorage storage, WritingProcessEnvironment environment,
                                                   QObject *parent)
    : QObject(parent), m_storage(std::move(storage)), m_env(std::move(environment))
{
    m_workers.setMaxThreadCount(1);
    m_workers.setThreadPriority(QThread::LowPriority);
    if (m_env.inputMonitor) {
        m_env.inputMonitor->setParent(this);
        connect(m_env.inputMonitor, &WritingInputMonitor::event, this, &WritingProcessController::handleInputEvent);
    }
    if (m_env.systemObserver)
        m_env.systemObserver->setParent(this);
    m_hasScreenPermission = m_env.capture && m_env.capture->isAvailable();
    m_hasInputPermission = m_env.inputConsent && m_env.inputConsent();
    if (m_env.loadProjectsInBackground) {
        auto *loading = new QFutureWatcher<QList<WritingProject>>(this);
        connect(loading, &QFutureWatcherBase::finished, this, [this, loading] {
            adoptLoadedProjects(loading->result());
            loading->deleteLater();
        });
        loading->setFuture(QtConcurrent::run([storage = m_storage] { return storage.loadProjects(); }));
    } else {
        m_projects = m_storage.loadProjects();
        if (!m_projects.isEmpty())
            m_activeProjectID = m_projects.first().id;
    }
    installSystemObservers();
    // Quitting mid-session must not lose the seconds and counts not yet folded into the project.
    if (auto *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &WritingProcessController::stopRecording);
}

void WritingProcessController::adoptLoadedProjects(QList<WritingProject> loaded)
{
    // Projects made while the folder was read are newer than every stored one: they stay first.
    for (const WritingProject &p : std::as_const(loaded))
        if (indexOf(p.id) < 0)
            m_projects.append(p);
    if (!m_activeProjectID && !m_projects.isEmpty())
        setActiveProjectID(m_projects.first().id);
    Q_EMIT projectsChanged();
}

WritingProcessController::~WritingProcessController()
{
    if (m_recordingState.isActive())
        stopRecording();
    stopTickTimer();
    if (m_env.inputMonitor)
        m_env.inputMonitor->stop();
    m_workers.waitForDone();
}

QString WritingProcessController::localized(const QString &english, const QString &chinese)
{
    return TindrelBilingualText::pick(english, chinese);
}

// ---- observable state -------------------------------------------------------------------------

void WritingProcessController::setActiveProjectID(std::optional<QUuid> id)
{
    if (m_activeProjectID == id)
        return;
    m_activeProjectID = id;
    Q_EMIT activeProjectIDChanged();
}

void WritingProcessController::setSelectedDisplayID(std::optional<quint32> id)
{
    if (m_selectedDisplayID == id)
        return;
    m_selectedDisplayID = id;
    Q_EMIT selectedDisplayIDChanged();
}

void WritingProcessController::setLastError(std::optional<QString> text)
{
    if (m_lastError == text)
        return;
    m_lastError = std::move(text);
    Q_EMIT lastErrorChanged();
}

void WritingProcessController::setRecordingState(WritingRecordingState state)
{
    if (m_recordingState == state)
        return;
    m_recordingState = state;
    Q_EMIT recordingStateChanged();
}

void WritingProcessController::setSecondsUntilNextCapture(qint64 value)
{
    if (m_secondsUntilNextCapture == value)
        return;
    m_secondsUntilNextCapture = value;
    Q_EMIT secondsUntilNextCaptureChanged();
}

void WritingProcessController::setSessionElapsedSeconds(qint64 value)
{
    if (m_sessionElapsedSeconds == value)
        return;
    m_sessionElapsedSeconds = value;
    Q_EMIT sessionCountersChanged();
}

void WritingProcessController::setCapturing(bool value)
{
    if (m_isCapturingFrame == value)
        return;
    m_isCapturingFrame = value;
    Q_EMIT isCapturingFrameChanged();
}

void WritingProcessController::setScreenPermission(bool value)
{
    if (m_hasScreenPermission == value)
        return;
    m_hasScreenPermission = value;
    Q_EMIT hasScreenPermissionChanged();
}

void WritingProcessController::setInputPermission(bool value)
{
    if (m_hasInputPermission == value)
        return;
    m_hasInputPermission = value;
    Q_EMIT hasInputPermissionChanged();
}

std::optional<WritingProject> WritingProcessController::recordingProject() const
{
    const auto id = m_recordingState.projectID();
    const qsizetype index = id ? indexOf(*id) : -1;
    return index >= 0 ? std::optional(m_projects[index]) : std::nullopt;
}

std::optional<WritingProject> WritingProcessController::activeProject() const
{
    if (m_activeProjectID) {
        if (const qsizetype index = indexOf(*m_activeProjectID); index >= 0)
            return m_projects[index];
    }
    return m_projects.isEmpty() ? std::nullopt : std::optional(m_projects.first());
}

qsizetype WritingProcessController::indexOf(const QUuid &id) const
{
    for (qsizetype i = 0; i < m_projects.size(); ++i)
        if (m_projects[i].id == id)
            return i;
    return -1;
}

qint64 WritingProcessController::intervalOf(const QUuid &id) const
{
    const qsizetype index = indexOf(id);
    return index >= 0 ? m_projects[index].intervalSeconds : 60;
}

void WritingProcessController::persist(const WritingProject &project)
{
    if (auto saved = m_storage.saveProject(project); !saved)
        setLastError(saved.error());
}

// ---- recording lifecycle ----------------------------------------------------------------------

QCoro::Task<> WritingProcessController::startRecording(QUuid projectID)
{
    QPointer<WritingProcessController> self(this);
    refreshPermission();
    if (!m_hasScreenPermission && !requestPermission()) {
        setLastError(localized(QStringLiteral("Screen capture is not available in this session, so no full-screen writing frames can be taken."),
                               QStringLiteral("当前会话无法截取屏幕，无法采集完整桌面写作画面。")));
        co_return;
    }
    if (m_availableDisplays.isEmpty()) {
        QCoro::Task<> refreshing = refreshDisplays();
        co_await refreshing;
        if (!self)
            co_return;
    }
    if (const auto current = m_recordingState.projectID(); current && *current != projectID)
        stopRecording();
    if (indexOf(projectID) < 0)
        co_return;
    setActiveProjectID(projectID);
    setLastError(std::nullopt);
    setSessionElapsedSeconds(0);
    resetSessionInputCounters();
    setSecondsUntilNextCapture(intervalOf(projectID));
    setRecordingState(WritingRecordingState::recording(projectID));
    startInputMonitoring();
    startTickTimer();
    QCoro::Task<> capturing = captureFrame(projectID);
    co_await capturing;
}

void WritingProcessController::pauseRecording()
{
    if (!m_recordingState.isRecording())
        return;
    const QUuid id = m_recordingState.id;
    stopInputMonitoring();
    flushSessionElapsed(id);
    setRecordingState(WritingRecordingState::paused(id));
}

void WritingProcessController::resumeRecording()
{
    if (m_recordingState.kind != WritingRecordingState::Kind::paused)
        return;
    const QUuid id = m_recordingState.id;
    refreshPermission();
    setRecordingState(WritingRecordingState::recording(id));
    if (m_secondsUntilNextCapture <= 0)
        setSecondsUntilNextCapture(intervalOf(id));
    startInputMonitoring();
    startTickTimer();
}

void WritingProcessController::stopRecording()
{
    stopInputMonitoring();
    if (const auto id = m_recordingState.projectID())
        flushSessionElapsed(*id);
    stopTickTimer();
    setRecordingState(WritingRecordingState::idle());
    setSessionElapsedSeconds(0);
    resetSessionInputCounters();
    setSecondsUntilNextCapture(0);
}

QCoro::Task<> WritingProcessController::captureNow(QUuid projectID)
{
    QPointer<WritingProcessController> self(this);
    refreshPermission();
    if (!m_hasScreenPermission && !requestPermission()) {
        setLastError(localized(QStringLiteral("Screen capture is not available in this session, so no screenshot can be taken."),
                               QStringLiteral("当前会话无法截取屏幕，无法进行补拍截屏。")));
        co_return;
    }
    if (m_availableDisplays.isEmpty()) {
        QCoro::Task<> refreshing = refreshDisplays();
        co_await refreshing;
        if (!self)
            co_return;
    }
    QCoro::Task<> capturing = captureFrame(projectID);
    co_await capturing;
    if (!self)
        co_return;
    if (m_recordingState == WritingRecordingState::recording(projectID))
        setSecondsUntilNextCapture(intervalOf(projectID));
}

bool WritingProcessController::requestPermission()
{
    // X11 asks nobody: capture works exactly when an X server of this session answers.
    setScreenPermission(m_env.capture && m_env.capture->isAvailable());
    return m_hasScreenPermission;
}

bool WritingProcessController::requestInputPermission()
{
    // The student asking for key counting is the consent itself; it is kept until withdrawn.
    setKeyCountingConsent(true);
    return m_hasInputPermission;
}

void WritingProcessController::setKeyCountingConsent(bool consent)
{
    if (m_env.setInputConsent)
        m_env.setInputConsent(consent);
    const bool before = m_hasInputPermission;
    setInputPermission(m_env.inputConsent && m_env.inputConsent());
    // The monitor's event mask is chosen when it starts: a running recording restarts it.
    if (m_recordingState.isRecording() && before != m_hasInputPermission)
        startInputMonitoring();
}

void WritingProcessController::flushActiveSessionMetrics()
{
    if (const auto id = m_recordingState.projectID())
        flushSessionElapsed(*id);
}

void WritingProcessController::refreshPermission()
{
    setScreenPermission(m_env.capture && m_env.capture->isAvailable());
    setInputPermission(m_env.inputConsent && m_env.inputConsent());
}

// ---- tick and capture -------------------------------------------------------------------------

void WritingProcessController::startTickTimer()
{
    stopTickTimer();
    m_tickTimer = m_env.clock->callEvery(1.0, this, [this] { handleTick(); });
}

void WritingProcessController::stopTickTimer()
{
    if (m_tickTimer)
        m_env.clock->cancel(*m_tickTimer);
    m_tickTimer.reset();
}

void WritingProcessController::handleTick()
{
    if (!m_recordingState.isRecording() || m_isScreenLockedOrAsleep)
        return;
    setSessionElapsedSeconds(saturatingAdd(m_sessionElapsedSeconds, 1));
    setSecondsUntilNextCapture(m_secondsUntilNextCapture - 1);
    if (m_secondsUntilNextCapture > 0)
        return;
    const QUuid id = m_recordingState.id;
    setSecondsUntilNextCapture(intervalOf(id));
    if (m_isCapturingFrame)
        return;
    captureFrame(id); // runs on by itself; the tick does not wait for it
}

QCoro::Task<> WritingProcessController::captureFrame(QUuid projectID)
{
    if (m_isCapturingFrame || m_isScreenLockedOrAsleep)
        co_return;
    QPointer<WritingProcessController> self(this);
    setCapturing(true);
    const auto fail = [this](const QString &text) {
        setLastError(text);
        setCapturing(false);
    };

    auto displays = m_env.capture ? m_env.capture->displays()
                                  : Result<QList<WritingCaptureDisplay>>(Failure{QStringLiteral("No screen capture.")});
    if (!displays) {
        fail(displays.error());
        co_return;
    }
    std::optional<WritingCaptureDisplay> chosen;
    for (const WritingCaptureDisplay &d : *displays)
        if (m_selectedDisplayID && d.id == *m_selectedDisplayID)
            chosen = d;
    for (const WritingCaptureDisplay &d : *displays)
        if (!chosen && d.isPrimary)
            chosen = d;
    if (!chosen && !displays->isEmpty())
        chosen = displays->first();
    if (!chosen) {
        fail(localized(QStringLiteral("No active display found."), QStringLiteral("未检测到可用的显示器。")));
        co_return;
    }

    std::optional<QString> displayName;
    qint64 sourceWidth = chosen->pixelRect.width();
    qint64 sourceHeight = chosen->pixelRect.height();
    for (const WritingDisplayOption &option : std::as_const(m_availableDisplays)) {
        if (option.id == chosen->id) {
            displayName = option.name;
            sourceWidth = option.pixelWidth();
            sourceHeight = option.pixelHeight();
            break;
        }
    }
    const auto out = WritingProcessStorage::evenDimensions(sourceWidth, sourceHeight, 1920);

    const std::shared_ptr<WritingScreenCapture> capture = m_env.capture;
    const WritingCaptureDisplay display = *chosen;
    // GCC 12 destroys temporaries of a co_await operand twice: futures and tasks are named first,
    // and results come back through a shared value.
    const auto shotOutcome = std::make_shared<ShotOutcome>();
    QFuture<void> shooting = QtConcurrent::run(&m_workers, [capture, display, out, shotOutcome] {
        auto image = capture->screenshot(display, QSize(int(out.width), int(out.height)));
        *shotOutcome = image ? ShotOutcome{*image, {}} : ShotOutcome{{}, image.error()};
    });
    co_await shooting;
    if (!self)
        co_return;
    const ShotOutcome &shot = *shotOutcome;
    if (shot.image.isNull()) {
        fail(shot.error.isEmpty() ? QStringLiteral("The screenshot failed.") : shot.error);
        co_return;
    }

    const Date capturedAt = m_env.clock->now();
    const QUuid frameID = QUuid::createUuid();
    const WritingProcessStorage storage = m_storage;
    const bool allowHeic = m_env.allowHeic;
    const QImage image = shot.image;
    const auto writeOutcome = std::make_shared<WriteOutcome>();
    QFuture<void> writing = QtConcurrent::run(&m_workers, [=] {
        auto result = WritingFrameImage::writeImage(image, projectID, frameID, capturedAt, storage, allowHeic);
        *writeOutcome = result ? WriteOutcome{*result, {}, true} : WriteOutcome{{}, result.error(), false};
    });
    co_await writing;
    if (!self)
        co_return;
    const WriteOutcome &written = *writeOutcome;
    if (!written.ok) {
        fail(written.error);
        co_return;
    }

    const qsizetype index = indexOf(projectID);
    if (index < 0) {
        // The project was deleted while this frame was taken: leave nothing of it behind.
        m_storage.deleteFrameFile(projectID, written.written.fileName);
        m_storage.removeEmptyProjectFolders(projectID);
        setCapturing(false);
        co_return;
    }
    WritingFrame frame;
    frame.id = frameID;
    frame.fileName = written.written.fileName;
    frame.capturedAt = capturedAt;
    frame.width = image.width();
    frame.height = image.height();
    frame.byteSize = written.written.byteSize;
    frame.isIncluded = true;
    frame.displayName = displayName;
    m_projects[index].frames.append(frame);
    if (m_recordingState == WritingRecordingState::recording(projectID))
        applySessionMetricsToProject(index);
    m_projects[index].updatedAt = capturedAt;
    if (m_lastCaptureDate != capturedAt) {
        m_lastCaptureDate = capturedAt;
        Q_EMIT lastCaptureDateChanged();
    }
    setLastError(std::nullopt);
    Q_EMIT projectsChanged();
    persist(m_projects[index]);
    setCapturing(false);
}

// ---- activity counting ------------------------------------------------------------------------

void WritingProcessController::startInputMonitoring()
{
    stopInputMonitoring();
    setInputPermission(m_env.inputConsent && m_env.inputConsent());
    if (const auto id = m_recordingState.projectID()) {
        const qsizetype index = indexOf(*id);
        if (index >= 0 && m_hasInputPermission && !m_projects[index].keyboardTelemetryAuthorized) {
            m_projects[index].keyboardTelemetryAuthorized = true;
            Q_EMIT projectsChanged();
        }
    }
    m_distanceRemainder = 0;
    m_scrollRemainderPt = 0;
    if (!m_env.inputMonitor)
        return;
    m_env.inputMonitor->start(m_hasInputPermission);
    m_lastMousePoint = m_env.inputMonitor->pointerLocation();
}

void WritingProcessController::stopInputMonitoring()
{
    if (m_env.inputMonitor)
        m_env.inputMonitor->stop();
    m_lastMousePoint.reset();
    m_distanceRemainder = 0;
    m_scrollRemainderPt = 0;
}

void WritingProcessController::resetSessionInputCounters()
{
    const bool changed = m_sessionKeyPresses || m_sessionMouseClicks || m_sessionMouseScrolls || m_sessionMouseDistancePx;
    m_sessionKeyPresses = m_sessionMouseClicks = m_sessionMouseScrolls = m_sessionMouseDistancePx = 0;
    m_lastMousePoint.reset();
    m_distanceRemainder = 0;
    m_scrollRemainderPt = 0;
    if (changed)
        Q_EMIT sessionCountersChanged();
}

void WritingProcessController::handleInputEvent(const WritingInputEvent &event)
{
    if (!m_recordingState.isRecording() || m_isScreenLockedOrAsleep)
        return;
    using Type = WritingInputEvent::Type;
    switch (event.type) {
    case Type::mouseDown:
        m_sessionMouseClicks = saturatingAdd(m_sessionMouseClicks, 1);
        Q_EMIT sessionCountersChanged();
        break;
    case Type::keyDown:
        if (event.isRepeat || !m_hasInputPermission)
            return;
        m_sessionKeyPresses = saturatingAdd(m_sessionKeyPresses, 1);
        Q_EMIT sessionCountersChanged();
        break;
    case Type::moved: {
        const auto location = m_env.inputMonitor ? m_env.inputMonitor->pointerLocation() : std::nullopt;
        if (!location)
            return;
        if (m_lastMousePoint) {
            const double d = std::hypot(location->x() - m_lastMousePoint->x(), location->y() - m_lastMousePoint->y());
            if (d > 0 && d < 2000) {
                m_distanceRemainder += d;
                const qint64 whole = qint64(m_distanceRemainder);
                if (whole >= 1) {
                    m_distanceRemainder -= double(whole);
                    m_sessionMouseDistancePx = saturatingAdd(m_sessionMouseDistancePx, whole);
                    Q_EMIT sessionCountersChanged();
                }
            }
        }
        m_lastMousePoint = location;
        break;
    }
    case Type::scrollWheel: {
        if (event.momentum)
            return;
        const double travel = std::abs(event.scrollingDeltaY) + std::abs(event.scrollingDeltaX);
        const qint64 before = m_sessionMouseScrolls;
        if (event.hasPreciseScrollingDeltas) {
            if (event.phaseBegan) {
                m_sessionMouseScrolls = saturatingAdd(m_sessionMouseScrolls, 1);
                m_scrollRemainderPt = 0;
            } else {
                m_scrollRemainderPt += travel;
                while (m_scrollRemainderPt >= 45) {
                    m_scrollRemainderPt -= 45;
                    m_sessionMouseScrolls = saturatingAdd(m_sessionMouseScrolls, 1);
                }
            }
        } else if (travel > 0) {
            m_sessionMouseScrolls = saturatingAdd(m_sessionMouseScrolls, 1);
        }
        if (m_sessionMouseScrolls != before)
            Q_EMIT sessionCountersChanged();
        break;
    }
    }
}

bool WritingProcessController::applySessionMetricsToProject(qsizetype index)
{
    if (m_sessionElapsedSeconds <= 0 && m_sessionKeyPresses <= 0 && m_sessionMouseClicks <= 0
        && m_sessionMouseScrolls <= 0 && m_sessionMouseDistancePx <= 0)
        return false;
    WritingProject &p = m_projects[index];
    if (m_sessionElapsedSeconds >= 1) {
        p.totalActiveSeconds = saturatingAdd(p.totalActiveSeconds, m_sessionElapsedSeconds);
        p.inputTrackedSeconds = saturatingAdd(p.inputTrackedSeconds, m_sessionElapsedSeconds);
        m_sessionElapsedSeconds = 0;
    }
    if (m_sessionKeyPresses > 0) {
        p.inputKeyPresses = saturatingAdd(p.inputKeyPresses, m_sessionKeyPresses);
        p.keyboardTelemetryAuthorized = true;
        m_sessionKeyPresses = 0;
    }
    for (auto [counter, total] : {std::pair{&m_sessionMouseClicks, &p.inputMouseClicks},
                                  std::pair{&m_sessionMouseScrolls, &p.inputMouseScrolls},
                                  std::pair{&m_sessionMouseDistancePx, &p.inputMouseDistancePx}}) {
        if (*counter > 0) {
            *total = saturatingAdd(*total, *counter);
            *counter = 0;
        }
    }
    if (m_hasInputPermission)
        p.keyboardTelemetryAuthorized = true;
    Q_EMIT sessionCountersChanged();
    Q_EMIT projectsChanged();
    return true;
}

void WritingProcessController::flushSessionElapsed(const QUuid &projectID)
{
    const qsizetype index = indexOf(projectID);
    if (index < 0)
        return;
    if (applySessionMetricsToProject(index)) {
        m_projects[index].updatedAt = m_env.clock->now();
        persist(m_projects[index]);
    }
}

void WritingProcessController::setScreenLockedOrAsleep(bool value, bool measureFromHere)
{
    if (m_isScreenLockedOrAsleep != value) {
        m_isScreenLockedOrAsleep = value;
        Q_EMIT isScreenLockedOrAsleepChanged();
    }
    // Movement across a lock or a sleep is not travel: measuring starts again from where the pointer is.
    m_lastMousePoint = measureFromHere && m_env.inputMonitor ? m_env.inputMonitor->pointerLocation() : std::nullopt;
}

void WritingProcessController::installSystemObservers()
{
    if (m_env.systemObserver) {
        WritingSystemObserver *o = m_env.systemObserver;
        connect(o, &WritingSystemObserver::willSleep, this, [this] {
            // Whatever the machine does while asleep, the session so far is already on disk.
            flushActiveSessionMetrics();
            setScreenLockedOrAsleep(true, false);
        });
        connect(o, &WritingSystemObserver::didWake, this, [this] { setScreenLockedOrAsleep(false, true); });
        connect(o, &WritingSystemObserver::screenLocked, this, [this] { setScreenLockedOrAsleep(true, false); });
        connect(o, &WritingSystemObserver::screenUnlocked, this, [this] { setScreenLockedOrAsleep(false, true); });
    }
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                onApplicationActive();
        });
        // A monitor plugged in or out, or a new resolution: the picker and the frame size follow.
        const auto refresh = [this] { (void)refreshDisplays(); };
        const auto followScreen = [this, refresh](QScreen *screen) {
            connect(screen, &QScreen::geometryChanged, this, refresh);
        };
        for (QScreen *screen : QGuiApplication::screens())
            followScreen(screen);
        connect(qGuiApp, &QGuiApplication::screenAdded, this, [followScreen, refresh](QScreen *screen) {
            followScreen(screen);
            refresh();
        });
        connect(qGuiApp, &QGuiApplication::screenRemoved, this, refresh);
        connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, refresh);
    }
}

void WritingProcessController::onApplicationActive()
{
    const bool had = m_hasInputPermission;
    refreshPermission();
    if (!had && m_hasInputPermission && m_recordingState.isRecording())
        startInputMonitoring();
}

// ---- display list -----------------------------------------------------------------------------

QCoro::Task<> WritingProcessController::refreshDisplays()
{
    refreshPermission();
    QHash<quint32, WritingScreenInfo> screenByNumber;
    const QList<WritingScreenInfo> screens = m_env.screens ? m_env.screens() : QList<WritingScreenInfo>{};
    for (const WritingScreenInfo &s : screens)
        if (s.number && !screenByNumber.contains(*s.number))
            screenByNumber.insert(*s.number, s);

    std::optional<quint32> mainID;
    QList<WritingCaptureDisplay> captureDisplays;
    if (m_hasScreenPermission && m_env.capture) {
        if (auto list = m_env.capture->displays())
            captureDisplays = *list;
        else
            setLastError(list.error());
    }
    for (const WritingCaptureDisplay &d : captureDisplays)
        if (d.isPrimary && !mainID)
            mainID = d.id;
    if (!mainID && !captureDisplays.isEmpty())
        mainID = captureDisplays.first().id;
    // Without capture the main display is the toolkit's primary screen, else its first numbered one,
    // so the fallback list still marks one display primary.
    for (const WritingScreenInfo &s : screens)
        if (!mainID && s.isPrimary && s.number)
            mainID = *s.number;
    for (const WritingScreenInfo &s : screens)
        if (!mainID && s.number)
            mainID = *s.number;

    QList<WritingDisplayOption> options;
    for (const WritingCaptureDisplay &d : captureDisplays) {
        WritingDisplayOption option;
        option.id = d.id;
        const auto screen = screenByNumber.constFind(d.id);
        option.scaleFactor = screen != screenByNumber.cend() ? screen->scale : 2.0;
        if (screen != screenByNumber.cend())
            option.name = screen->name;
        else if (d.id == mainID)
            option.name = localized(QStringLiteral("Main Display"), QStringLiteral("主显示器"));
        else
            option.name = localized(QStringLiteral("Display %1").arg(d.id), QStringLiteral("显示器 %1").arg(d.id));
        // The window system counts pixels; the list, like the screens, counts points.
        const double scale = option.scaleFactor > 0 ? option.scaleFactor : 1.0;
        option.width = std::max<qint64>(qint64(std::round(d.pixelRect.width() / scale)), 64);
        option.height = std::max<qint64>(qint64(std::round(d.pixelRect.height() / scale)), 64);
        option.isPrimary = d.id == mainID;
        options.append(option);
    }
    if (options.isEmpty()) {
        for (const WritingScreenInfo &s : screens) {
            if (!s.number)
                continue;
            WritingDisplayOption option;
            option.id = *s.number;
            option.name = s.name;
            option.width = std::max<qint64>(qint64(s.size.width()), 64);
            option.height = std::max<qint64>(qint64(s.size.height()), 64);
            option.scaleFactor = s.scale;
            option.isPrimary = mainID && *s.number == *mainID;
            options.append(option);
        }
    }
    std::stable_sort(options.begin(), options.end(), [](const WritingDisplayOption &a, const WritingDisplayOption &b) {
        if (a.isPrimary != b.isPrimary)
            return a.isPrimary;
        return a.id < b.id;
    });
    if (m_availableDisplays != options) {
        m_availableDisplays = options;
        Q_EMIT availableDisplaysChanged();
    }
    const bool selectionPresent = m_selectedDisplayID
        && std::any_of(options.cbegin(), options.cend(), [&](const auto &o) { return o.id == *m_selectedDisplayID; });
    if (!selectionPresent)
        setSelectedDisplayID(options.isEmpty() ? std::nullopt : std::optional(options.first().id));
    co_return;
}

// ---- projects and frames ----------------------------------------------------------------------

WritingProject WritingProcessController::createProject(const QString &title, std::optional<QUuid> linkedTaskID,
                                                       std::optional<QString> linkedTaskTitle, qint64 intervalSeconds)
{
    const QString trimmed = title.trimmed();
    WritingProject p;
    p.id = QUuid::createUuid();
    p.title = trimmed.isEmpty() ? localized(QStringLiteral("Untitled Essay"), QStringLiteral("未命名写作项目")) : trimmed;
    p.linkedTaskID = linkedTaskID;
    p.linkedTaskTitle = std::move(linkedTaskTitle);
    p.createdAt = p.updatedAt = m_env.clock->now();
    p.intervalSeconds = WritingProject::clampedInterval(intervalSeconds);
    m_projects.prepend(p);
    Q_EMIT projectsChanged();
    setActiveProjectID(p.id);
    persist(p);
    return p;
}

void WritingProcessController::renameProject(const QUuid &id, const QString &newTitle)
{
    const QString trimmed = newTitle.trimmed();
    const qsizetype index = indexOf(id);
    if (trimmed.isEmpty() || index < 0)
        return;
    m_projects[index].title = trimmed;
    m_projects[index].updatedAt = m_env.clock->now();
    Q_EMIT projectsChanged();
    persist(m_projects[index]);
}

void WritingProcessController::deleteProject(const QUuid &id)
{
    if (m_recordingState.projectID() == id)
        stopRecording();
    if (m_projects.removeIf([&](const WritingProject &p) { return p.id == id; }) > 0)
        Q_EMIT projectsChanged();
    (void)m_storage.deleteProject(id);
    if (m_activeProjectID == id)
        setActiveProjectID(m_projects.isEmpty() ? std::nullopt : std::optional(m_projects.first().id));
}

void WritingProcessController::updateInterval(const QUuid &projectID, qint64 intervalSeconds)
{
    const qsizetype index = indexOf(projectID);
    if (index < 0)
        return;
    const qint64 interval = WritingProject::clampedInterval(intervalSeconds);
    m_projects[index].intervalSeconds = interval;
    m_projects[index].updatedAt = m_env.clock->now();
    Q_EMIT projectsChanged();
    if (m_recordingState.projectID() == projectID)
        setSecondsUntilNextCapture(std::min(interval, std::max<qint64>(m_secondsUntilNextCapture, 1)));
    persist(m_projects[index]);
}

void WritingProcessController::toggleFrameIncluded(const QUuid &projectID, const QUuid &frameID)
{
    const qsizetype index = indexOf(projectID);
    if (index < 0)
        return;
    for (WritingFrame &f : m_projects[index].frames) {
        if (f.id == frameID) {
            f.isIncluded = !f.isIncluded;
            m_projects[index].updatedAt = m_env.clock->now();
            Q_EMIT projectsChanged();
            persist(m_projects[index]);
            return;
        }
    }
}

void WritingProcessController::updateFrameNote(const QUuid &projectID, const QUuid &frameID, const QString &note)
{
    const qsizetype index = indexOf(projectID);
    if (index < 0)
        return;
    for (WritingFrame &f : m_projects[index].frames) {
        if (f.id == frameID) {
            f.note = note;
            m_projects[index].updatedAt = m_env.clock->now();
            Q_EMIT projectsChanged();
            persist(m_projects[index]);
            return;
        }
    }
}

void WritingProcessController::deleteFrame(const QUuid &projectID, const QUuid &frameID)
{
    const qsizetype index = indexOf(projectID);
    if (index < 0)
        return;
    WritingProject &p = m_projects[index];
    for (qsizetype i = 0; i < p.frames.size(); ++i) {
        if (p.frames[i].id != frameID)
            continue;
        const WritingFrame frame = p.frames.takeAt(i);
        p.deletedTimestamps.append(frame.capturedAt);
        std::stable_sort(p.deletedTimestamps.begin(), p.deletedTimestamps.end());
        p.updatedAt = m_env.clock->now();
        m_storage.deleteFrameFile(projectID, frame.fileName);
        Q_EMIT projectsChanged();
        persist(p);
        return;
    }
}

qint64 WritingProcessController::deleteExcludedFrames(const QUuid &projectID)
{
    const qsizetype index = indexOf(projectID);
    if (index < 0)
        return 0;
    const qint64 removed = m_storage.removeExcludedFrames(m_projects[index], m_env.clock->now());
    if (removed == 0)
        return 0;
    Q_EMIT projectsChanged();
    persist(m_projects[index]);
    return removed;
}

void WritingProcessController::selectAllFrames(const QUuid &projectID)
{
    const qsizetype index = indexOf(projectID);
    if (index >= 0 && WritingProcessStorage::selectAllFrames(m_projects[index], m_env.clock->now()) > 0) {
        Q_EMIT projectsChanged();
        persist(m_projects[index]);
    }
}

void WritingProcessController::deselectAllFrames(const QUuid &projectID)
{
    const qsizetype index = indexOf(projectID);
    if (index >= 0 && WritingProcessStorage::deselectAllFrames(m_projects[index], m_env.clock->now()) > 0) {
        Q_EMIT projectsChanged();
        persist(m_projects[index]);
    }
}

void WritingProcessController::invertFrameSelection(const QUuid &projectID)
{
    const qsizetype index = indexOf(projectID);
    if (index >= 0 && WritingProcessStorage::invertSelection(m_projects[index], m_env.clock->now()) > 0) {
        Q_EMIT projectsChanged();
        persist(m_projects[index]);
    }
}

#include "moc_WritingProcessController.cpp"
