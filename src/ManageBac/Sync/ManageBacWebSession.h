#pragma once

#include "ManageBac/ManageBacConnectionError.h"
#include "ManageBac/ManageBacConnectionSnapshot.h"
#include "ManageBac/ManageBacModels.h"
#include "ManageBac/ManageBacSite.h"
#include "ManageBac/ManageBacSyncMode.h"
#include "ManageBac/ManageBacTaskInstructions.h"
#include "ManageBac/Sync/ManageBacSessionPage.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Result.h"

#include <QtCore/QJsonValue>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSize>
#include <QtCore/QUrl>

#include <functional>
#include <memory>
#include <optional>

class ManageBacConnectionStorage;
class ManageBacWebEngine;
struct ManageBacCourseDetailPayload;
class QWebEnginePage;
class QWidget;
class TypedDefaults;

/**
 * One connection or sync with the school's ManageBac site, in one embedded web view it owns: it
 * signs the student in (interactive) or checks the kept sign-in (silent), walks the student pages
 * with the page scripts, and hands one complete snapshot to its owner's import. It never ends a run
 * by itself: completed, failed and needs-login wait for the owner. Everything runs on the main
 * thread; a result that belongs to an abandoned page load is dropped by its generation number.
 */
class ManageBacWebSession : public QObject, private ManageBacSessionPage::Owner
{
    Q_OBJECT

public:
    enum class PhaseKind {
        idle,
        authenticating,
        verifying,
        loadingCourses,
        identifyingCurriculum,
        loadingUnits,
        loadingTasks,
        loadingTaskInstructions,
        loadingWorkspace,
        comparing,
        importing,
        needsLogin,
        completed,
        failed,
    };
    Q_ENUM(PhaseKind)

    struct Phase
    {
        PhaseKind kind = PhaseKind::idle;
        /** For `completed`. */
        std::optional<ManageBacImportSummary> summary;
        /** For `failed`. */
        std::optional<ManageBacConnectionError> error;

        Phase(PhaseKind k = PhaseKind::idle) : kind(k) {}
        static Phase completedWith(ManageBacImportSummary s)
        {
            Phase p(PhaseKind::completed);
            p.summary = std::move(s);
            return p;
        }
        static Phase failedWith(ManageBacConnectionError e)
        {
            Phase p(PhaseKind::failed);
            p.error = std::move(e);
            return p;
        }
        [[nodiscard]] bool showsOfficialLogin() const { return kind == PhaseKind::authenticating; }
        /** From authenticating to loadingWorkspace: the web view must keep running. */
        [[nodiscard]] bool isReading() const { return kind >= PhaseKind::authenticating && kind <= PhaseKind::loadingWorkspace; }
        /** Completed, failed or needs-login. */
        [[nodiscard]] bool isResting() const
        {
            return kind == PhaseKind::completed || kind == PhaseKind::failed || kind == PhaseKind::needsLogin;
        }
        friend bool operator==(const Phase &, const Phase &) = default;
    };

    enum class Mode { interactive, silent };

    /** The import: runs whole before it returns; an error is its description. */
    using SnapshotHandler = std::function<Result<ManageBacImportSummary, QString>(const ManageBacSyncSnapshot &)>;

    struct Environment
    {
        std::shared_ptr<Clock> clock;
        /** Read again before the import and written after it. */
        const ManageBacConnectionStorage *storage = nullptr;
        /** The full-sync settings; may be null (both pages are read). */
        std::shared_ptr<TypedDefaults> defaults;
        /** Makes the pages and the view, at first use. */
        ManageBacWebEngine *web = nullptr;
        ManageBacSite site;
        /** The calendar deadlines are read in. */
        std::function<Calendar()> calendar;
        /** Clears the whole web profile when the student disconnects; may be empty. */
        std::function<void()> clearProfile;
        /** A factor on the page readers' waits for the site (1: the site's real pace). */
        double patience = 1;
    };

    explicit ManageBacWebSession(Environment environment, QObject *parent = nullptr);
    ~ManageBacWebSession() override;

    // What the screens read.
    [[nodiscard]] const Phase &phase() const { return m_phase; }
    [[nodiscard]] ManageBacSyncMode syncMode() const { return m_syncMode; }
    [[nodiscard]] Mode mode() const { return m_mode; }
    [[nodiscard]] int completedStepCount() const { return m_completedStepCount; }
    [[nodiscard]] const std::optional<Phase> &recoveryPhase() const { return m_recoveryPhase; }
    [[nodiscard]] const QStringList &skippedItems() const { return m_skippedItems; }
    [[nodiscard]] const QList<ManageBacCourseRecord> &courses() const { return m_courses; }
    [[nodiscard]] const QList<ManageBacUnitRecord> &units() const { return m_units; }
    [[nodiscard]] const QList<ManageBacTaskRecord> &records() const { return m_records; }
    [[nodiscard]] const QList<ManageBacMessageRecord> &messages() const { return m_messages; }
    [[nodiscard]] const QList<ManageBacScheduleRecord> &schedule() const { return m_schedule; }
    [[nodiscard]] const std::optional<ManageBacAttendanceOverview> &attendanceOverview() const { return m_attendanceOverview; }
    [[nodiscard]] const std::optional<QString> &programmeText() const { return m_programmeText; }
    /** Why the sign-in page's last navigation was refused (in words for the sheet); empty when none was. */
    [[nodiscard]] const QString &refusedNavigation() const { return m_refusedNavigation; }
    /** The name of the item whose step failed (a view word, a course name, "Messages" or "Timetable"). */
    [[nodiscard]] std::optional<QString> failedItemTitle() const;
    /** How many courses the class list named; more than `courses()` when the scan took only the first ones. */
    [[nodiscard]] qsizetype listedCourseCount() const { return m_listedCourseCount; }
    /** The scan's time ran out and it imported what it had read by then. */
    [[nodiscard]] bool stoppedAtTimeLimit() const { return m_stoppedAtTimeLimit; }
    /** The session's clock reading and calendar, for the screens' dates of this sync. */
    [[nodiscard]] Date now() const { return m_env.clock->now(); }
    [[nodiscard]] Calendar calendar() const { return m_env.calendar ? m_env.calendar() : Calendar::current(); }

    /** Set by the owner before a run; dropped by teardown(). */
    void setOnSnapshotReady(SnapshotHandler handler) { m_onSnapshotReady = std::move(handler); }
    /** When each task page's instructions were last read; set by the owner before a silent sync. */
    void setTaskInstructionChecks(ManageBacTaskInstructions::CheckMap checks) { m_taskInstructionChecks = std::move(checks); }

    /** The session's web page (what its view shows), made on first use and kept for its life. */
    [[nodiscard]] QWebEnginePage *page();
    /** The view showing the page, made on first use; the connection sheet shows it while signing in. */
    [[nodiscard]] QWidget *webView();
    /**
     * Keeps the view laid out at `size` but never on screen, with the page visible and active, so a
     * background scan runs at full speed and layout-dependent reads work; an empty size hides it.
     */
    void keepRunningHidden(QSize size);

    void startInteractiveConnection();
    void startSilentSync(const ManageBacConnectionSnapshot &snapshot, ManageBacSyncMode syncMode);
    void cancel();
    void teardown();
    void retryFailedStep();
    void skipFailedStep();
    /** Tears down, forgets the stored connection and removes the profile's cookies, cache and storage; then idle. */
    void clearWebsiteData();

Q_SIGNALS:
    void phaseChanged();
    void progressChanged();
    void recoveryChanged();
    void recordsChanged();
    void refusedNavigationChanged();

private:
    struct TaskPath
    {
        QString path;
        QString sourceView;
        /** The course whose core-task page this is; -1 for the three lists. */
        qsizetype courseIndex = -1;
    };
    using Done = std::function<void()>;

    void setPhase(Phase phase);
    void setStep(int count);
    void setRecovery(std::optional<Phase> phase);
    void applySchedulingPolicy();
    void resetForScan(Mode mode);
    void cancelPageCheck();
    void cancelWatchdog();
    void cancelProbes();
    void pause(ManageBacConnectionError error);

    // Loading and the page check.
    void load(const QUrl &url);
    void loadStudentPath(const QString &path);
    void enqueuePageCheck();
    void runPageCheck(quint64 token);
    [[nodiscard]] ManageBacSessionPage &sessionPage();
    void handlePageLoadTimeout();
    void scheduleAuthenticationProbesIfNeeded();
    void probe(quint64 token, int attempt);
    /** `failsWhenSilent`: a check that never answers fails the run's step rather than answering "no". */
    void isAuthenticatedStudentPage(std::function<void(bool)> answer, bool failsWhenSilent = false);
    void noteRefusedNavigation(std::optional<QUrl> url);

    // What the page asks and tells.
    bool allowNavigation(const QUrl &url, bool isLinkClick, bool isMainFrame) override;
    bool allowRequest(const QUrl &url, const QByteArray &method) override;
    void openWindowRequest(const QUrl &url) override;
    void pageLoadStarted() override;
    void pageLoadFinished() override;
    void pageLoadFailed(int code, bool siteUnreachable) override;
    void renderProcessGone() override;
    void runScript(PageScript script, const QJsonObject &arguments, std::optional<double> watchdogSeconds,
                   std::function<void(std::optional<QJsonValue>)> done);

    // Scanning.
    void handleLoadedPage(Done done);
    void handleSignInOutcome(Done done);
    void handleCourseList(Done done);
    void startScanDeadline();
    void cancelScanDeadline();
    void scanTimeRanOut();
    void continueCourseDetails(Done done);
    void readCoursesOneByOne(qsizetype end, Done done);
    void applyCourseDetail(const ManageBacCourseDetailPayload &payload, qsizetype position);
    [[nodiscard]] QList<TaskPath> taskPaths() const;
    void startLoadingTasks(Done done);
    void handleTaskPage(Done done);
    void advanceTaskPage();
    void readTaskInstructions();
    void advanceToWorkspace();
    void handleWorkspacePage(Done done);
    void advancePastWorkspacePage();
    void noteTaskPathRead(qsizetype position);
    void finishImport();

    Environment m_env;
    Phase m_phase;
    ManageBacSyncMode m_syncMode = ManageBacSyncMode::full;
    Mode m_mode = Mode::interactive;
    QList<ManageBacCourseRecord> m_courses;
    QList<ManageBacUnitRecord> m_units;
    QList<ManageBacTaskRecord> m_records;
    QList<ManageBacMessageRecord> m_messages;
    QList<ManageBacScheduleRecord> m_schedule;
    std::optional<ManageBacAttendanceOverview> m_attendanceOverview;
    std::optional<ManageBacScheduleCoverage> m_scheduleCoverage;
    ManageBacTaskCoverage m_taskCoverage;
    /** The courses whose own page was read in this scan. */
    QStringList m_detailedCourses;
    std::optional<QString> m_programmeText;
    int m_completedStepCount = 0;
    std::optional<Phase> m_recoveryPhase;
    QStringList m_skippedItems;
    QString m_refusedNavigation;
    qsizetype m_currentCourseIndex = 0;

    SnapshotHandler m_onSnapshotReady;
    ManageBacTaskInstructions::CheckMap m_taskInstructionChecks;
    std::optional<ManageBacConnectionSnapshot> m_expectedConnection;
    std::optional<QString> m_schoolHost;
    const QStringList m_taskViews{QStringLiteral("upcoming"), QStringLiteral("past"), QStringLiteral("overdue")};
    qsizetype m_currentTaskViewIndex = 0;
    QList<qsizetype> m_pendingTaskIndices;
    bool m_usedBatchTaskNavigation = false;
    /** The batch task read answered in this scan; before that no page of the stage is pending yet. */
    bool m_taskBatchAnswered = false;
    QStringList m_workspacePaths{QStringLiteral("/student/notifications"), QStringLiteral("/student/timetables")};
    qsizetype m_currentWorkspacePathIndex = 0;

    bool m_isHandlingPage = false;
    bool m_needsAnotherPageCheck = false;
    /** The running page check (or retry and skip of the course details), and the instruction stage: 0 when none. */
    quint64 m_pageCheckToken = 0;
    quint64 m_instructionToken = 0;
    quint64 m_nextToken = 1;
    quint64 m_probeToken = 0;
    std::optional<Clock::TimerId> m_probeTimer;
    std::optional<Clock::TimerId> m_watchdog;
    /** The end of the scan's reading time, from the verified sign-in (or the student's retry or skip) on. */
    std::optional<Clock::TimerId> m_scanDeadline;
    qsizetype m_listedCourseCount = 0;
    bool m_stoppedAtTimeLimit = false;
    qint64 m_pageLoadGeneration = 0;

    std::unique_ptr<ManageBacSessionPage> m_page;
    QPointer<QWidget> m_view;
};
