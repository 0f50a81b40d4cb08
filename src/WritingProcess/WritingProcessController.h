#pragma once

#include "WritingProcess/WritingDisplayOption.h"
#include "WritingProcess/WritingInputMonitor.h"
#include "WritingProcess/WritingProcessStorage.h"
#include "WritingProcess/WritingScreenCapture.h"
#include "WritingProcess/WritingSystemObserver.h"

#include "Platform/Clock.h"

#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QThreadPool>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

/** Idle, or recording or paused for one project. */
struct WritingRecordingState
{
    enum class Kind { idle, recording, paused };
    Kind kind = Kind::idle;
    QUuid id;

    [[nodiscard]] static WritingRecordingState recording(const QUuid &projectID) { return {Kind::recording, projectID}; }
    [[nodiscard]] static WritingRecordingState paused(const QUuid &projectID) { return {Kind::paused, projectID}; }
    [[nodiscard]] static WritingRecordingState idle() { return {}; }
    [[nodiscard]] bool isRecording() const { return kind == Kind::recording; }
    [[nodiscard]] bool isActive() const { return kind != Kind::idle; }
    [[nodiscard]] std::optional<QUuid> projectID() const { return isActive() ? std::optional(id) : std::nullopt; }
    bool operator==(const WritingRecordingState &) const = default;
};

/** What the recorder works with; the composition root passes the real ones, tests their own. */
struct WritingProcessEnvironment
{
    std::shared_ptr<Clock> clock;
    std::shared_ptr<WritingScreenCapture> capture;
    /** The toolkit's screens, numbered by display id where the window system gives one. */
    std::function<QList<WritingScreenInfo>()> screens;
    /** Taken over by the controller. */
    WritingInputMonitor *inputMonitor = nullptr;
    /** Taken over by the controller. */
    WritingSystemObserver *systemObserver = nullptr;
    /** The student's own consent to count key presses (off until given); X11 itself asks nothing. */
    std::function<bool()> inputConsent;
    /** Stores a new answer: the consent is given and withdrawn by the student alike. */
    std::function<void(bool)> setInputConsent;
    /**
     * The projects are read on a worker, so a slow or odd data folder never holds up the window;
     * `projectsChanged` tells when they are in. Off, they are read in the constructor.
     */
    bool loadProjectsInBackground = false;
    /** False makes every frame a JPEG (systems without an HEVC encoder, and tests of that path). */
    bool allowHeic = true;

    /** X11 capture and input, logind and the screensaver, the key-counting consent in the defaults. */
    [[nodiscard]] static WritingProcessEnvironment system(std::shared_ptr<Clock> clock);
};

/**
 * The one recorder of the process: the writing projects, the recording state machine, the display
 * choice, the two permissions, the running session's counters and the last failure text. Everything
 * lives on the main thread; screenshots and their encoding run on a low-priority worker.
 */
class WritingProcessController : public QObject
{
    Q_OBJECT

public:
    WritingProcessController(WritingProcessStorage storage, WritingProcessEnvironment environment,
                             QObject *parent = nullptr);
    ~WritingProcessController() override;

    /** The Chinese text when the preferred language is Chinese, otherwise the English one. */
    [[nodiscard]] static QString localized(const QString &english, const QString &chinese);

    [[nodiscard]] const WritingProcessStorage &storage() const { return m_storage; }
    [[nodiscard]] const QList<WritingProject> &projects() const { return m_projects; }
    [[nodiscard]] std::optional<QUuid> activeProjectID() const { return m_activeProjectID; }
    void setActiveProjectID(std::optional<QUuid> id);
    [[nodiscard]] WritingRecordingState recordingState() const { return m_recordingState; }
    [[nodiscard]] std::optional<WritingProject> recordingProject() const;
    [[nodiscard]] std::optional<WritingProject> activeProject() const;
    [[nodiscard]] const QList<WritingDisplayOption> &availableDisplays() const { return m_availableDisplays; }
    [[nodiscard]] std::optional<quint32> selectedDisplayID() const { return m_selectedDisplayID; }
    void setSelectedDisplayID(std::optional<quint32> id);
    [[nodiscard]] bool hasScreenPermission() const { return m_hasScreenPermission; }
    [[nodiscard]] bool hasInputPermission() const { return m_hasInputPermission; }
    [[nodiscard]] std::optional<Date> lastCaptureDate() const { return m_lastCaptureDate; }
    [[nodiscard]] qint64 sessionElapsedSeconds() const { return m_sessionElapsedSeconds; }
    [[nodiscard]] qint64 sessionKeyPresses() const { return m_sessionKeyPresses; }
    [[nodiscard]] qint64 sessionMouseClicks() const { return m_sessionMouseClicks; }
    [[nodiscard]] qint64 sessionMouseScrolls() const { return m_sessionMouseScrolls; }
    [[nodiscard]] qint64 sessionMouseDistancePx() const { return m_sessionMouseDistancePx; }
    [[nodiscard]] qint64 secondsUntilNextCapture() const { return m_secondsUntilNextCapture; }
    [[nodiscard]] bool isCapturingFrame() const { return m_isCapturingFrame; }
    [[nodiscard]] bool isScreenLockedOrAsleep() const { return m_isScreenLockedOrAsleep; }
    [[nodiscard]] std::optional<QString> lastError() const { return m_lastError; }
    void setLastError(std::optional<QString> text);

    // Recording.
    QCoro::Task<> startRecording(QUuid projectID);
    void pauseRecording();
    void resumeRecording();
    void stopRecording();
    QCoro::Task<> captureNow(QUuid projectID);
    bool requestPermission();
    bool requestInputPermission();
    /**
     * Gives or withdraws the consent to count key presses. A recording in progress starts or
     * stops counting them at once; key presses counted before stay in the project.
     */
    void setKeyCountingConsent(bool consent);
    void flushActiveSessionMetrics();
    void refreshPermission();
    /** The screen has no settings pane here (the window shows guidance); key counting opens the Settings switch. */
    void openScreenRecordingSettings() { Q_EMIT screenRecordingSettingsRequested(); }
    void openInputMonitoringSettings() { Q_EMIT inputMonitoringSettingsRequested(); }
    QCoro::Task<> refreshDisplays();

    // Projects and frames.
    WritingProject createProject(const QString &title, std::optional<QUuid> linkedTaskID,
                                 std::optional<QString> linkedTaskTitle, qint64 intervalSeconds);
    void renameProject(const QUuid &id, const QString &newTitle);
    void deleteProject(const QUuid &id);
    void updateInterval(const QUuid &projectID, qint64 intervalSeconds);
    void toggleFrameIncluded(const QUuid &projectID, const QUuid &frameID);
    void updateFrameNote(const QUuid &projectID, const QUuid &frameID, const QString &note);
    void deleteFrame(const QUuid &projectID, const QUuid &frameID);
    qint64 deleteExcludedFrames(const QUuid &projectID);
    void selectAllFrames(const QUuid &projectID);
    void deselectAllFrames(const QUuid &projectID);
    void invertFrameSelection(const QUuid &projectID);

    /** The input source's events go here; public so the window's own key events could be counted too. */
    void handleInputEvent(const WritingInputEvent &event);

Q_SIGNALS:
    void projectsChanged();
    void activeProjectIDChanged();
    void recordingStateChanged();
    void availableDisplaysChanged();
    void selectedDisplayIDChanged();
    void hasScreenPermissionChanged();
    void hasInputPermissionChanged();
    void lastCaptureDateChanged();
    void sessionCountersChanged();
    void secondsUntilNextCaptureChanged();
    void isCapturingFrameChanged();
    void isScreenLockedOrAsleepChanged();
    void lastErrorChanged();
    void screenRecordingSettingsRequested();
    void inputMonitoringSettingsRequested();

private:
    [[nodiscard]] qsizetype indexOf(const QUuid &id) const;
    void persist(const WritingProject &project);
    void setRecordingState(WritingRecordingState state);
    void setSecondsUntilNextCapture(qint64 value);
    void setSessionElapsedSeconds(qint64 value);
    void setCapturing(bool value);
    void setScreenLockedOrAsleep(bool value, bool measureFromHere);
    void setScreenPermission(bool value);
    void setInputPermission(bool value);
    [[nodiscard]] qint64 intervalOf(const QUuid &id) const;

    void startTickTimer();
    void stopTickTimer();
    void handleTick();
    QCoro::Task<> captureFrame(QUuid projectID);

    void startInputMonitoring();
    void stopInputMonitoring();
    void resetSessionInputCounters();
    bool applySessionMetricsToProject(qsizetype index);
    void flushSessionElapsed(const QUuid &projectID);
    void installSystemObservers();
    void adoptLoadedProjects(QList<WritingProject> loaded);
    void onApplicationActive();

    WritingProcessStorage m_storage;
    WritingProcessEnvironment m_env;
    QThreadPool m_workers;

    QList<WritingProject> m_projects;
    std::optional<QUuid> m_activeProjectID;
    WritingRecordingState m_recordingState;
    QList<WritingDisplayOption> m_availableDisplays;
    std::optional<quint32> m_selectedDisplayID;
    bool m_hasScreenPermission = false;
    bool m_hasInputPermission = false;
    std::optional<Date> m_lastCaptureDate;
    qint64 m_sessionElapsedSeconds = 0;
    qint64 m_sessionKeyPresses = 0;
    qint64 m_sessionMouseClicks = 0;
    qint64 m_sessionMouseScrolls = 0;
    qint64 m_sessionMouseDistancePx = 0;
    qint64 m_secondsUntilNextCapture = 0;
    bool m_isCapturingFrame = false;
    bool m_isScreenLockedOrAsleep = false;
    std::optional<QString> m_lastError;

    std::optional<Clock::TimerId> m_tickTimer;
    std::optional<QPointF> m_lastMousePoint;
    double m_distanceRemainder = 0;
    double m_scrollRemainderPt = 0;
};
