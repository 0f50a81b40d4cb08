#include "ManageBac/Sync/ManageBacWebSession.h"

#include "ManageBac/ManageBacConnectionStorage.h"
#include "ManageBac/ManageBacCourseNormalizer.h"
#include "ManageBac/ManageBacScanPayloads.h"
#include "ManageBac/ManageBacSyncPolicy.h"
#include "ManageBac/Sync/ManageBacWebEngine.h"
#include "ManageBac/Sync/PageScript.h"
#include "Platform/TypedDefaults.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QLocale>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <algorithm>

Q_LOGGING_CATEGORY(lcWebSession, "tindrel.managebac.session")

using namespace std::chrono_literals;

namespace {

using Kind = ManageBacWebSession::PhaseKind;

const QString notificationsPath = QStringLiteral("/student/notifications");
const QString timetablePath = QStringLiteral("/student/timetables");
constexpr double pageLoadLimit = 20;
constexpr double defaultScriptLimit = 30;
/** The sign-in check reads a few elements of a loaded page; a school's slow page needs seconds, not more. */
constexpr double signInCheckLimit = 10;

QString messagesTitle()
{
    return QCoreApplication::translate("ManageBacWebSession", "Messages");
}

QString timetableTitle()
{
    return QCoreApplication::translate("ManageBacWebSession", "Timetable");
}

} // namespace

ManageBacWebSession::ManageBacWebSession(Environment environment, QObject *parent)
    : QObject(parent), m_env(std::move(environment))
{
}

ManageBacWebSession::~ManageBacWebSession()
{
    cancelScanDeadline();
    cancelWatchdog();
    cancelProbes();
    delete m_view;
    m_page.reset();
}

// --- the web view -------------------------------------------------------------------------

ManageBacSessionPage &ManageBacWebSession::sessionPage()
{
    if (!m_page) {
        Owner &owner = *this; // the base is private: the page alone asks the session's rules
        m_page = m_env.web->makePage(owner, m_env.clock, m_env.patience);
    }
    return *m_page;
}

QWebEnginePage *ManageBacWebSession::page()
{
    return sessionPage().webPage();
}

QWidget *ManageBacWebSession::webView()
{
    if (!m_view)
        m_view = m_env.web->makeView(sessionPage());
    return m_view;
}

void ManageBacWebSession::keepRunningHidden(QSize size)
{
    QWidget *view = webView();
    if (size.isEmpty()) {
        view->hide();
        return;
    }
    // Shown as far as the engine is concerned (visible, active, laid out), but never mapped on screen.
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->resize(size);
    view->show();
    applySchedulingPolicy();
}

void ManageBacWebSession::applySchedulingPolicy()
{
    sessionPage().setReading(m_phase.isReading());
}

// --- observed state -----------------------------------------------------------------------

void ManageBacWebSession::setPhase(Phase phase)
{
    const bool changed = !(m_phase == phase);
    m_phase = std::move(phase);
    // A scan's time is its reading time: a pause waits for the student, and an end ends it.
    if (m_phase.kind == Kind::failed || m_phase.kind == Kind::needsLogin || m_phase.kind == Kind::completed
        || m_phase.kind == Kind::idle || m_phase.kind == Kind::authenticating)
        cancelScanDeadline();
    applySchedulingPolicy();
    if (changed) {
        qCDebug(lcWebSession) << "phase" << m_phase.kind;
        Q_EMIT phaseChanged();
    }
}

void ManageBacWebSession::setStep(int count)
{
    if (m_completedStepCount == count)
        return;
    m_completedStepCount = count;
    Q_EMIT progressChanged();
}

void ManageBacWebSession::setRecovery(std::optional<Phase> phase)
{
    if (m_recoveryPhase == phase)
        return;
    m_recoveryPhase = std::move(phase);
    Q_EMIT recoveryChanged();
}

std::optional<QString> ManageBacWebSession::failedItemTitle() const
{
    if (!m_recoveryPhase)
        return std::nullopt;
    switch (m_recoveryPhase->kind) {
    case Kind::loadingUnits:
        if (m_currentCourseIndex < m_courses.size())
            return m_courses.at(m_currentCourseIndex).name;
        return std::nullopt;
    case Kind::loadingTasks: {
        if (!m_taskBatchAnswered) {
            // Before the batch answered, "Skip This Item" leaves out every task page of the stage: name them all.
            QStringList names;
            for (const TaskPath &path : taskPaths())
                names.append(path.courseIndex >= 0 ? m_courses.at(path.courseIndex).name : path.sourceView);
            return QLocale().createSeparatedList(names);
        }
        if (m_currentTaskViewIndex < m_taskViews.size())
            return m_taskViews.at(m_currentTaskViewIndex);
        const QList<TaskPath> paths = taskPaths();
        if (m_currentTaskViewIndex < paths.size() && paths.at(m_currentTaskViewIndex).courseIndex >= 0)
            return m_courses.at(paths.at(m_currentTaskViewIndex).courseIndex).name;
        return std::nullopt;
    }
    case Kind::loadingWorkspace:
        return m_workspacePaths.value(m_currentWorkspacePathIndex) == notificationsPath ? messagesTitle() : timetableTitle();
    default:
        return std::nullopt;
    }
}

// --- starting, stopping, recovering -------------------------------------------------------

void ManageBacWebSession::resetForScan(Mode mode)
{
    cancelPageCheck();
    sessionPage().stop();
    sessionPage().setAttached(true);
    m_mode = mode;
    m_courses.clear();
    m_units.clear();
    m_records.clear();
    m_messages.clear();
    m_schedule.clear();
    m_attendanceOverview.reset();
    m_scheduleCoverage.reset();
    m_taskCoverage = {};
    m_listedCourseCount = 0;
    m_stoppedAtTimeLimit = false;
    cancelScanDeadline();
    m_detailedCourses.clear();
    m_programmeText.reset();
    m_schoolHost.reset();
    m_currentTaskViewIndex = 0;
    m_pendingTaskIndices.clear();
    m_usedBatchTaskNavigation = false;
    m_taskBatchAnswered = false;
    m_currentWorkspacePathIndex = 0;
    setStep(0);
    setRecovery(std::nullopt);
    m_skippedItems.clear();
    m_currentCourseIndex = 0;
    noteRefusedNavigation(std::nullopt);
    cancelProbes();
    cancelWatchdog();
    ++m_pageLoadGeneration;
    Q_EMIT recordsChanged();
}

void ManageBacWebSession::startInteractiveConnection()
{
    resetForScan(Mode::interactive);
    m_syncMode = ManageBacSyncMode::full;
    m_workspacePaths = ManageBacSyncPolicy::workspacePaths(ManageBacSyncMode::full, true, true);
    const QUrl signIn = m_env.site.signInURL;
    if (!signIn.isValid() || signIn.scheme().toLower() != m_env.site.scheme || signIn.host().isEmpty()) {
        setPhase(Phase::failedWith(ManageBacConnectionError::unsupportedAddress));
        return;
    }
    setPhase(Kind::authenticating);
    load(signIn);
}

void ManageBacWebSession::startSilentSync(const ManageBacConnectionSnapshot &snapshot, ManageBacSyncMode syncMode)
{
    resetForScan(Mode::silent);
    m_syncMode = syncMode;
    m_workspacePaths = m_env.defaults ? ManageBacSyncPolicy::workspacePaths(syncMode, *m_env.defaults)
                                      : ManageBacSyncPolicy::workspacePaths(syncMode, true, true);
    if (!m_workspacePaths.contains(notificationsPath))
        m_skippedItems.append(messagesTitle());
    if (!m_workspacePaths.contains(timetablePath))
        m_skippedItems.append(timetableTitle());
    m_expectedConnection = snapshot;
    const std::optional<QUrl> home = m_env.site.schoolHomeURL(snapshot.schoolHost);
    if (!home) {
        setPhase(Phase::failedWith(ManageBacConnectionError::unsupportedAddress));
        return;
    }
    m_schoolHost = snapshot.schoolHost;
    setPhase(Kind::verifying);
    load(*home);
}

void ManageBacWebSession::cancelPageCheck()
{
    m_pageCheckToken = 0;
    m_needsAnotherPageCheck = false;
    m_isHandlingPage = false;
    m_instructionToken = 0;
}

void ManageBacWebSession::cancelWatchdog()
{
    if (m_watchdog)
        m_env.clock->cancel(*m_watchdog);
    m_watchdog.reset();
}

void ManageBacWebSession::startScanDeadline()
{
    cancelScanDeadline();
    m_scanDeadline = m_env.clock->callAfter(ManageBacSyncPolicy::scanTimeLimit, this, [this] { scanTimeRanOut(); });
}

void ManageBacWebSession::cancelScanDeadline()
{
    if (m_scanDeadline)
        m_env.clock->cancel(*m_scanDeadline);
    m_scanDeadline.reset();
}

void ManageBacWebSession::scanTimeRanOut()
{
    m_scanDeadline.reset();
    switch (m_phase.kind) {
    case Kind::loadingCourses:
    case Kind::identifyingCurriculum:
    case Kind::loadingUnits:
    case Kind::loadingTasks:
    case Kind::loadingTaskInstructions:
    case Kind::loadingWorkspace:
        break;
    default:
        return; // paused for the student, or past reading: nothing runs on its own
    }
    // The page or script now running is dropped; the pages not read keep their stored data, as a
    // skipped page does, so what was read can be imported safely.
    ++m_pageLoadGeneration;
    cancelPageCheck();
    cancelWatchdog();
    sessionPage().stop();
    m_stoppedAtTimeLimit = true;
    const qsizetype firstUnread = m_phase.kind == Kind::loadingWorkspace ? m_currentWorkspacePathIndex : 0;
    for (qsizetype i = firstUnread; i < m_workspacePaths.size(); ++i) {
        const QString title = m_workspacePaths.at(i) == notificationsPath ? messagesTitle() : timetableTitle();
        if (!m_skippedItems.contains(title))
            m_skippedItems.append(title);
    }
    Q_EMIT recoveryChanged();
    setStep(6);
    finishImport();
}

void ManageBacWebSession::cancelProbes()
{
    m_probeToken = 0;
    if (m_probeTimer)
        m_env.clock->cancel(*m_probeTimer);
    m_probeTimer.reset();
}

void ManageBacWebSession::cancel()
{
    cancelScanDeadline();
    setRecovery(std::nullopt);
    ++m_pageLoadGeneration;
    cancelPageCheck();
    cancelProbes();
    cancelWatchdog();
    sessionPage().stop();
    setPhase(Phase::failedWith(ManageBacConnectionError::cancelled));
}

void ManageBacWebSession::teardown()
{
    cancelScanDeadline();
    ++m_pageLoadGeneration;
    cancelPageCheck();
    cancelProbes();
    cancelWatchdog();
    if (m_page) {
        m_page->stop();
        m_page->setAttached(false);
        m_page->blank();
        m_page->setReading(false);
    }
    m_onSnapshotReady = nullptr;
}

void ManageBacWebSession::pause(ManageBacConnectionError error)
{
    ++m_pageLoadGeneration;
    const Kind remembered = m_phase.kind;
    cancelPageCheck();
    cancelWatchdog();
    sessionPage().stop();
    if (remembered == Kind::loadingUnits || remembered == Kind::loadingTasks || remembered == Kind::loadingWorkspace)
        setRecovery(Phase(remembered));
    else
        setRecovery(std::nullopt);
    setPhase(Phase::failedWith(std::move(error)));
}

void ManageBacWebSession::retryFailedStep()
{
    if (!m_recoveryPhase)
        return;
    const Phase failed = *m_recoveryPhase;
    setRecovery(std::nullopt);
    setPhase(failed);
    // The student went on: the reading time starts again.
    if (failed.kind != Kind::importing)
        startScanDeadline();
    switch (failed.kind) {
    case Kind::loadingUnits: {
        const quint64 token = m_pageCheckToken = m_nextToken++;
        continueCourseDetails([this, token] {
            if (m_pageCheckToken == token)
                m_pageCheckToken = 0;
        });
        break;
    }
    case Kind::loadingTasks:
        // A stage that stopped before the batch answered has no pending pages yet: read them all again.
        if (!m_taskBatchAnswered) {
            const quint64 token = m_pageCheckToken = m_nextToken++;
            startLoadingTasks([this, token] {
                if (m_pageCheckToken == token)
                    m_pageCheckToken = 0;
            });
        } else if (const QList<TaskPath> paths = taskPaths(); m_currentTaskViewIndex < paths.size()) {
            loadStudentPath(paths.at(m_currentTaskViewIndex).path);
        }
        break;
    case Kind::loadingWorkspace:
        if (m_currentWorkspacePathIndex < m_workspacePaths.size())
            loadStudentPath(m_workspacePaths.at(m_currentWorkspacePathIndex));
        break;
    case Kind::importing:
        finishImport();
        break;
    default:
        break;
    }
}

void ManageBacWebSession::skipFailedStep()
{
    if (!m_recoveryPhase)
        return;
    const Phase failed = *m_recoveryPhase;
    // The student went on: the reading time starts again.
    startScanDeadline();
    if (failed.kind == Kind::loadingTasks && !m_taskBatchAnswered) {
        // Every task page of the stage goes unread: each is named, so none is dropped silently.
        for (const TaskPath &path : taskPaths())
            m_skippedItems.append(path.courseIndex >= 0 ? m_courses.at(path.courseIndex).name : path.sourceView);
        setRecovery(std::nullopt);
        setPhase(failed);
        readTaskInstructions();
        return;
    }
    if (const std::optional<QString> title = failedItemTitle())
        m_skippedItems.append(*title);
    setRecovery(std::nullopt);
    setPhase(failed);
    switch (failed.kind) {
    case Kind::loadingWorkspace:
        advancePastWorkspacePage();
        break;
    case Kind::loadingTasks:
        advanceTaskPage();
        break;
    case Kind::loadingUnits: {
        ++m_currentCourseIndex;
        const quint64 token = m_pageCheckToken = m_nextToken++;
        continueCourseDetails([this, token] {
            if (m_pageCheckToken == token)
                m_pageCheckToken = 0;
        });
        break;
    }
    default:
        break;
    }
}

void ManageBacWebSession::clearWebsiteData()
{
    teardown();
    if (m_env.storage)
        m_env.storage->clear();
    if (m_env.clearProfile)
        m_env.clearProfile();
    setPhase(Kind::idle);
}

// --- loading and the page check -----------------------------------------------------------

void ManageBacWebSession::load(const QUrl &url)
{
    cancelWatchdog();
    const qint64 generation = ++m_pageLoadGeneration;
    sessionPage().load(url);
    m_watchdog = m_env.clock->callAfter(pageLoadLimit, this, [this, generation] {
        m_watchdog.reset();
        if (m_pageLoadGeneration == generation)
            handlePageLoadTimeout();
    });
}

void ManageBacWebSession::loadStudentPath(const QString &path)
{
    const std::optional<QUrl> url = m_schoolHost ? m_env.site.studentURL(*m_schoolHost, path) : std::nullopt;
    if (!url) {
        setPhase(Phase::failedWith(ManageBacConnectionError::unsupportedAddress));
        return;
    }
    load(*url);
}

void ManageBacWebSession::pageLoadFinished()
{
    cancelWatchdog();
    enqueuePageCheck();
    scheduleAuthenticationProbesIfNeeded();
}

void ManageBacWebSession::enqueuePageCheck()
{
    m_needsAnotherPageCheck = true;
    if (m_isHandlingPage)
        return;
    m_isHandlingPage = true;
    const quint64 token = m_pageCheckToken = m_nextToken++;
    QTimer::singleShot(0, this, [this, token] { runPageCheck(token); });
}

void ManageBacWebSession::runPageCheck(quint64 token)
{
    if (m_pageCheckToken != token)
        return;
    m_needsAnotherPageCheck = false;
    handleLoadedPage([this, token] {
        if (m_pageCheckToken != token)
            return;
        if (m_needsAnotherPageCheck) {
            QTimer::singleShot(0, this, [this, token] { runPageCheck(token); });
            return;
        }
        m_isHandlingPage = false;
        m_pageCheckToken = 0;
    });
}

void ManageBacWebSession::handlePageLoadTimeout()
{
    m_watchdog.reset();
    if (m_phase.kind == Kind::loadingTaskInstructions) {
        ++m_pageLoadGeneration;
        cancelPageCheck();
        advanceToWorkspace();
        return;
    }
    pause(ManageBacConnectionError::invalidResponse);
}

void ManageBacWebSession::pageLoadStarted()
{
    scheduleAuthenticationProbesIfNeeded();
}

void ManageBacWebSession::pageLoadFailed(int code, bool siteUnreachable)
{
    // Chromium's ERR_ABORTED: a load replaced by a newer one, or stopped on purpose.
    if (code == -3)
        return;
    // Only a load that never reached the site is the site's absence; an answer with an error status
    // (4xx, 5xx) loaded, and is an answer that could not be read.
    pause(siteUnreachable ? ManageBacConnectionError::siteUnreachable : ManageBacConnectionError::invalidResponse);
}

void ManageBacWebSession::renderProcessGone()
{
    switch (m_phase.kind) {
    case Kind::verifying:
    case Kind::loadingCourses:
    case Kind::loadingUnits:
    case Kind::loadingTasks:
    case Kind::loadingWorkspace:
        pause(ManageBacConnectionError::invalidResponse);
        break;
    case Kind::loadingTaskInstructions:
        handlePageLoadTimeout();
        break;
    default:
        break;
    }
}

void ManageBacWebSession::scheduleAuthenticationProbesIfNeeded()
{
    if (m_phase.kind != Kind::authenticating && m_phase.kind != Kind::verifying)
        return;
    cancelProbes();
    const quint64 token = m_probeToken = m_nextToken++;
    probe(token, 0);
}

void ManageBacWebSession::probe(quint64 token, int attempt)
{
    static constexpr double waits[] = {0.15, 0.35, 0.7, 1.2};
    if (attempt >= 4)
        return;
    m_probeTimer = m_env.clock->callAfter(waits[attempt], this, [this, token, attempt] {
        m_probeTimer.reset();
        if (m_probeToken != token || (m_phase.kind != Kind::authenticating && m_phase.kind != Kind::verifying))
            return;
        isAuthenticatedStudentPage([this, token, attempt](bool signedIn) {
            if (m_probeToken != token)
                return;
            if (signedIn)
                enqueuePageCheck();
            else
                probe(token, attempt + 1);
        });
    });
}

void ManageBacWebSession::isAuthenticatedStudentPage(std::function<void(bool)> answer, bool failsWhenSilent)
{
    const QUrl url = sessionPage().url();
    const QString path = url.path();
    if (url.host().isEmpty() || !m_env.site.isManageBacHost(url.host()) || !path.startsWith(QStringLiteral("/student"))
        || path.contains(QStringLiteral("login"), Qt::CaseInsensitive)
        || path.contains(QStringLiteral("sign_in"), Qt::CaseInsensitive)) {
        answer(false);
        return;
    }
    if (failsWhenSilent) {
        // Verifying a kept sign-in: a check that never answers is a page we cannot read, and the
        // step fails (the sheet offers Try Again) instead of verifying for ever.
        runScript(PageScript::SignInProbe, {}, signInCheckLimit, [answer = std::move(answer)](auto result) {
            answer(result && result->isBool() && result->toBool());
        });
        return;
    }
    // While the student signs in, a check that never answers only means "not yet": the runner's own
    // limit ends it, and the next load or probe asks again.
    sessionPage().runScript(PageScript::SignInProbe, {}, [answer = std::move(answer)](PageScriptAnswer result) {
        answer(result && result->isBool() && result->toBool());
    }, std::nullopt);
}

bool ManageBacWebSession::allowNavigation(const QUrl &url, bool isLinkClick, bool isMainFrame)
{
    const QString scheme = url.scheme().toLower();
    const bool signingIn = m_phase.kind == Kind::authenticating;
    if (!url.isValid() || scheme != m_env.site.scheme) {
        if (signingIn && isMainFrame)
            noteRefusedNavigation(url);
        return false;
    }
    if (signingIn) {
        // A school's sign-in may pass through its own single sign-on server, an identity provider or a
        // captcha on any host; what keeps it safe is the scheme, and that nothing is kept from those hosts
        // but the cookies of this profile.
        noteRefusedNavigation(std::nullopt);
        if (isLinkClick && isMainFrame) {
            QTimer::singleShot(0, this, [this, url] {
                if (m_page && m_page->isAttached())
                    m_page->load(url);
            });
            return false;
        }
        return true;
    }
    return !url.host().isEmpty() && m_env.site.isManageBacHost(url.host()) && m_env.site.hasSiteSchemeAndPort(url);
}

void ManageBacWebSession::noteRefusedNavigation(std::optional<QUrl> url)
{
    QString note;
    if (url) {
        const QString where = url->host().isEmpty() ? url->scheme() + u':' : url->host();
        note = tr("Tindrel did not open %1: sign-in pages must use a secure (https) address.").arg(where);
    }
    if (note == m_refusedNavigation)
        return;
    m_refusedNavigation = note;
    Q_EMIT refusedNavigationChanged();
}

bool ManageBacWebSession::allowRequest(const QUrl &url, const QByteArray &method)
{
    Q_UNUSED(url)
    // A sign-in form posts; a scan only ever reads.
    return m_phase.kind == Kind::authenticating || method.toUpper() == "GET";
}

void ManageBacWebSession::openWindowRequest(const QUrl &url)
{
    if (url.scheme().toLower() != m_env.site.scheme) {
        if (m_phase.kind == Kind::authenticating)
            noteRefusedNavigation(url);
        return;
    }
    QTimer::singleShot(0, this, [this, url] {
        if (m_page && m_page->isAttached())
            m_page->load(url);
    });
}

void ManageBacWebSession::runScript(PageScript script, const QJsonObject &arguments, std::optional<double> watchdogSeconds,
                                    std::function<void(std::optional<QJsonValue>)> done)
{
    const qint64 generation = m_pageLoadGeneration;
    cancelWatchdog();
    const double limit = watchdogSeconds.value_or(script == PageScript::NotificationHistory ? 55 : defaultScriptLimit);
    m_watchdog = m_env.clock->callAfter(limit, this, [this, generation] {
        m_watchdog.reset();
        if (m_pageLoadGeneration == generation)
            handlePageLoadTimeout();
    });
    sessionPage().runScript(script, arguments, [this, generation, done = std::move(done)](PageScriptAnswer answer) {
        if (m_pageLoadGeneration == generation)
            cancelWatchdog();
        done(answer ? std::optional<QJsonValue>(*answer) : std::nullopt);
    }, 0ms);
}

// --- scanning ---------------------------------------------------------------------------

void ManageBacWebSession::handleLoadedPage(Done done)
{
    const QUrl url = sessionPage().url();
    const QString host = url.host().toLower();
    if (url.isEmpty() || host.isEmpty())
        return done();
    if (m_env.site.isSignInPage(url)) {
        if (m_mode == Mode::silent) {
            setPhase(Kind::needsLogin);
        } else if (m_phase.kind != Kind::authenticating) {
            // What a half-read scan gathered belongs to the sign-in that expired: start over clean.
            resetForScan(Mode::interactive);
            m_syncMode = ManageBacSyncMode::full;
            m_workspacePaths = ManageBacSyncPolicy::workspacePaths(ManageBacSyncMode::full, true, true);
            setPhase(Kind::authenticating);
            scheduleAuthenticationProbesIfNeeded();
        }
        return done();
    }
    if (!m_env.site.isManageBacHost(host)) {
        if (m_phase.kind != Kind::authenticating)
            setPhase(Phase::failedWith(ManageBacConnectionError::unsupportedAddress));
        return done();
    }
    switch (m_phase.kind) {
    case Kind::authenticating:
    case Kind::verifying:
        return handleSignInOutcome(std::move(done));
    case Kind::loadingCourses:
        return handleCourseList(std::move(done));
    case Kind::loadingTasks:
        return handleTaskPage(std::move(done));
    case Kind::loadingWorkspace:
        return handleWorkspacePage(std::move(done));
    default:
        return done();
    }
}

void ManageBacWebSession::handleSignInOutcome(Done done)
{
    const qint64 generation = m_pageLoadGeneration;
    const QString host = sessionPage().url().host().toLower();
    const bool verifying = m_phase.kind == Kind::verifying;
    isAuthenticatedStudentPage([this, generation, host, done = std::move(done)](bool signedIn) {
        if (m_pageLoadGeneration != generation)
            return done();
        if (signedIn) {
            cancelProbes();
            m_schoolHost = host;
            setStep(1);
            setPhase(Kind::loadingCourses);
            startScanDeadline();
            loadStudentPath(QStringLiteral("/student/classes/my"));
        } else {
            // A silent sync does not wait for a sign-in nobody is there to make.
            setPhase(m_mode == Mode::silent ? Kind::needsLogin : Kind::authenticating);
            scheduleAuthenticationProbesIfNeeded();
        }
        done();
    }, verifying);
}

void ManageBacWebSession::handleCourseList(Done done)
{
    const qint64 generation = m_pageLoadGeneration;
    runScript(PageScript::CourseList, {{QStringLiteral("courseLimit"), ManageBacSyncPolicy::scanCourseLimit}}, std::nullopt,
              [this, generation, done = std::move(done)](auto answer) {
        if (m_pageLoadGeneration != generation)
            return done();
        const auto payload = answer ? ManageBacCourseScanPayload::fromJson(*answer)
                                    : ManageBacDecoded<ManageBacCourseScanPayload>(Failure{ManageBacDecodingError{}});
        if (!payload) {
            setPhase(Phase::failedWith(ManageBacConnectionError::pageStructureChanged));
            return done();
        }
        m_courses = payload->courses;
        if (m_courses.size() > ManageBacSyncPolicy::scanCourseLimit)
            m_courses.resize(ManageBacSyncPolicy::scanCourseLimit);
        const double listed = std::clamp(payload->listedCourseCount.value_or(0), 0.0, 1e9);
        m_listedCourseCount = std::max<qsizetype>(m_courses.size(), qsizetype(listed));
        m_taskCoverage.partialCourseList = m_listedCourseCount > m_courses.size();
        m_programmeText = payload->programmeText;
        Q_EMIT recordsChanged();
        setStep(2);
        setPhase(Kind::identifyingCurriculum);
        setStep(3);
        setPhase(Kind::loadingUnits);
        if (m_syncMode == ManageBacSyncMode::full)
            continueCourseDetails(done);
        else
            startLoadingTasks(done);
    });
}

void ManageBacWebSession::continueCourseDetails(Done done)
{
    const qint64 generation = m_pageLoadGeneration;
    const qsizetype start = m_currentCourseIndex;
    if (start >= m_courses.size()) {
        if (m_pageLoadGeneration == generation)
            return startLoadingTasks(std::move(done));
        return done();
    }
    const qsizetype end = std::min<qsizetype>(start + 6, m_courses.size());
    QJsonArray requests;
    for (qsizetype i = start; i < end; ++i) {
        const ManageBacCourseRecord &course = m_courses.at(i);
        if (course.detailURL && !course.detailURL->isEmpty())
            requests.append(QJsonObject{{QStringLiteral("courseIdentifier"), course.remoteIdentifier},
                                        {QStringLiteral("detailURL"), *course.detailURL}});
    }
    if (requests.isEmpty()) {
        m_currentCourseIndex = end;
        return continueCourseDetails(std::move(done));
    }
    runScript(PageScript::CourseDetails, {{QStringLiteral("courseRequests"), requests}}, std::nullopt,
              [this, generation, start, end, count = requests.size(), done = std::move(done)](auto answer) {
        if (m_pageLoadGeneration != generation)
            return done();
        if (answer) {
            const auto payloads = ManageBacCourseDetailPayload::listFromJson(*answer);
            if (payloads && payloads->size() == count) {
                QHash<QString, ManageBacCourseDetailPayload> byCourse;
                for (const ManageBacCourseDetailPayload &payload : *payloads)
                    if (!byCourse.contains(payload.courseIdentifier))
                        byCourse.insert(payload.courseIdentifier, payload);
                bool complete = true;
                for (qsizetype i = start; i < end; ++i) {
                    const ManageBacCourseRecord &course = m_courses.at(i);
                    if (course.detailURL && !course.detailURL->isEmpty() && !byCourse.contains(course.remoteIdentifier))
                        complete = false;
                }
                if (complete) {
                    for (qsizetype i = start; i < end; ++i)
                        if (const auto found = byCourse.constFind(m_courses.at(i).remoteIdentifier); found != byCourse.cend())
                            applyCourseDetail(*found, i);
                    m_currentCourseIndex = end;
                    return continueCourseDetails(done);
                }
            }
        }
        readCoursesOneByOne(end, done);
    });
}

void ManageBacWebSession::readCoursesOneByOne(qsizetype end, Done done)
{
    if (m_currentCourseIndex >= end)
        return continueCourseDetails(std::move(done));
    const ManageBacCourseRecord course = m_courses.at(m_currentCourseIndex);
    if (!course.detailURL || course.detailURL->isEmpty()) {
        ++m_currentCourseIndex;
        return readCoursesOneByOne(end, std::move(done));
    }
    const qint64 generation = m_pageLoadGeneration;
    const QJsonArray request{QJsonObject{{QStringLiteral("courseIdentifier"), course.remoteIdentifier},
                                         {QStringLiteral("detailURL"), *course.detailURL}}};
    runScript(PageScript::CourseDetails, {{QStringLiteral("courseRequests"), request}}, std::nullopt,
              [this, generation, end, course, done = std::move(done)](auto answer) {
        if (m_pageLoadGeneration != generation)
            return done();
        const auto payloads = answer ? ManageBacCourseDetailPayload::listFromJson(*answer)
                                     : ManageBacDecoded<QList<ManageBacCourseDetailPayload>>(Failure{ManageBacDecodingError{}});
        if (!payloads) {
            pause(ManageBacConnectionError::pageStructureChanged);
            return done();
        }
        const auto found = std::find_if(payloads->cbegin(), payloads->cend(), [&course](const auto &payload) {
            return payload.courseIdentifier == course.remoteIdentifier;
        });
        if (found == payloads->cend()) {
            pause(ManageBacConnectionError::invalidResponse);
            return done();
        }
        applyCourseDetail(*found, m_currentCourseIndex);
        ++m_currentCourseIndex;
        readCoursesOneByOne(end, done);
    });
}

void ManageBacWebSession::applyCourseDetail(const ManageBacCourseDetailPayload &payload, qsizetype position)
{
    ManageBacCourseRecord &course = m_courses[position];
    QStringList names = course.teacherNames + payload.teacherNames;
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    course.teacherNames = names;
    if (!course.programmeText)
        course.programmeText = payload.programmeText;
    if (!m_detailedCourses.contains(course.remoteIdentifier))
        m_detailedCourses.append(course.remoteIdentifier);
    m_units.append(payload.units);
    Q_EMIT recordsChanged();
}

QList<ManageBacWebSession::TaskPath> ManageBacWebSession::taskPaths() const
{
    QList<TaskPath> paths;
    const QStringList lists = ManageBacSyncPolicy::taskPaths(ManageBacSyncMode::quick, {});
    for (qsizetype i = 0; i < lists.size(); ++i)
        paths.append({lists.at(i), m_taskViews.value(i), -1});
    if (m_syncMode != ManageBacSyncMode::full)
        return paths;
    // The identifier goes into the path as it is, so only a plain number is taken for one.
    for (qsizetype c = 0; c < m_courses.size(); ++c) {
        const QString &id = m_courses.at(c).remoteIdentifier;
        if (ManageBacSyncPolicy::isPlainNumber(id))
            paths.append({ManageBacSyncPolicy::taskPaths(ManageBacSyncMode::full, {id}).constLast(), QStringLiteral("course"), c});
    }
    return paths;
}

void ManageBacWebSession::noteTaskPathRead(qsizetype position)
{
    const QList<TaskPath> paths = taskPaths();
    if (position < 0 || position >= paths.size())
        return;
    const TaskPath &path = paths.at(position);
    if (path.courseIndex < 0) {
        if (!m_taskCoverage.views.contains(path.sourceView))
            m_taskCoverage.views.append(path.sourceView);
    } else if (const QString &id = m_courses.at(path.courseIndex).remoteIdentifier; !m_taskCoverage.courseIdentifiers.contains(id)) {
        m_taskCoverage.courseIdentifiers.append(id);
    }
}

void ManageBacWebSession::startLoadingTasks(Done done)
{
    const qint64 generation = m_pageLoadGeneration;
    setStep(4);
    setPhase(Kind::loadingTasks);
    const QList<TaskPath> paths = taskPaths();
    m_usedBatchTaskNavigation = true;
    QJsonArray requests;
    for (qsizetype i = 0; i < paths.size(); ++i)
        requests.append(QJsonObject{{QStringLiteral("index"), i},
                                    {QStringLiteral("path"), paths.at(i).path},
                                    {QStringLiteral("sourceView"), paths.at(i).sourceView}});
    runScript(PageScript::BatchTaskPages, {{QStringLiteral("taskRequests"), requests}}, 18,
              [this, generation, count = paths.size(), done = std::move(done)](auto answer) {
        if (m_pageLoadGeneration != generation)
            return done();
        m_taskBatchAnswered = true;
        QSet<qsizetype> covered;
        if (auto results = answer ? ManageBacBatchTaskScanResult::listFromJson(*answer)
                                  : ManageBacDecoded<QList<ManageBacBatchTaskScanResult>>(Failure{ManageBacDecodingError{}})) {
            std::stable_sort(results->begin(), results->end(), [](const auto &a, const auto &b) { return a.index < b.index; });
            for (const ManageBacBatchTaskScanResult &result : *results) {
                if (!result.pageRecognized)
                    continue;
                covered.insert(result.index);
                m_records.append(result.records);
                noteTaskPathRead(result.index);
            }
            Q_EMIT recordsChanged();
        }
        m_pendingTaskIndices.clear();
        for (qsizetype i = 0; i < count; ++i)
            if (!covered.contains(i))
                m_pendingTaskIndices.append(i);
        if (m_pendingTaskIndices.isEmpty()) {
            readTaskInstructions();
        } else {
            m_currentTaskViewIndex = m_pendingTaskIndices.takeFirst();
            loadStudentPath(taskPaths().at(m_currentTaskViewIndex).path);
        }
        done();
    });
}

void ManageBacWebSession::handleTaskPage(Done done)
{
    const qint64 generation = m_pageLoadGeneration;
    const QString sourceView =
        m_currentTaskViewIndex < m_taskViews.size() ? m_taskViews.at(m_currentTaskViewIndex) : QStringLiteral("course");
    runScript(PageScript::TaskList, {{QStringLiteral("sourceView"), sourceView}}, std::nullopt,
              [this, generation, done = std::move(done)](auto answer) {
        if (m_pageLoadGeneration != generation)
            return done();
        const auto payload = answer ? manageBacScanPayload(*answer)
                                    : ManageBacDecoded<ManageBacScanPayload>(Failure{ManageBacDecodingError{}});
        if (!payload || !payload->pageRecognized) {
            pause(ManageBacConnectionError::pageStructureChanged);
            return done();
        }
        m_records.append(payload->records);
        noteTaskPathRead(m_currentTaskViewIndex);
        Q_EMIT recordsChanged();
        advanceTaskPage();
        done();
    });
}

void ManageBacWebSession::advanceTaskPage()
{
    const QList<TaskPath> paths = taskPaths();
    if (m_usedBatchTaskNavigation) {
        if (m_pendingTaskIndices.isEmpty())
            return readTaskInstructions();
        m_currentTaskViewIndex = m_pendingTaskIndices.takeFirst();
        return loadStudentPath(paths.at(m_currentTaskViewIndex).path);
    }
    ++m_currentTaskViewIndex;
    if (m_currentTaskViewIndex >= paths.size())
        return readTaskInstructions();
    loadStudentPath(paths.at(m_currentTaskViewIndex).path);
}

void ManageBacWebSession::readTaskInstructions()
{
    if (!m_schoolHost)
        return advanceToWorkspace();
    const Calendar calendar = m_env.calendar ? m_env.calendar() : Calendar::current();
    const QList<QUrl> pages = ManageBacTaskInstructions::syncURLs(m_records, *m_schoolHost, m_syncMode, m_taskInstructionChecks,
                                                                  m_env.clock->now(), calendar, m_env.site);
    if (pages.isEmpty())
        return advanceToWorkspace();
    setPhase(Kind::loadingTaskInstructions);
    const qint64 generation = m_pageLoadGeneration;
    const int budget = m_syncMode == ManageBacSyncMode::quick ? 5000 : 10000;
    const quint64 token = m_instructionToken = m_nextToken++;
    QJsonArray urls;
    for (const QUrl &url : pages)
        urls.append(url.toString(QUrl::FullyEncoded));
    const QString host = *m_schoolHost;
    runScript(PageScript::BatchInstructions, {{QStringLiteral("taskURLs"), urls}, {QStringLiteral("budgetMilliseconds"), budget}},
              budget / 1000 + 2, [this, generation, token, host](auto answer) {
        if (m_instructionToken != token || m_pageLoadGeneration != generation || m_phase.kind != Kind::loadingTaskInstructions)
            return;
        QHash<QString, std::optional<QString>> byPage;
        if (const auto results = answer ? ManageBacInstructionBatchResult::listFromJson(*answer)
                                        : ManageBacDecoded<QList<ManageBacInstructionBatchResult>>(Failure{ManageBacDecodingError{}}))
            for (const ManageBacInstructionBatchResult &result : *results)
                if (!byPage.contains(result.url))
                    byPage.insert(result.url, result.instructions);
        const Date now = m_env.clock->now();
        for (ManageBacTaskRecord &record : m_records) {
            const std::optional<QUrl> page = ManageBacTaskInstructions::destination(record.detailURL, host, m_env.site);
            if (!page)
                continue;
            const auto found = byPage.constFind(page->toString(QUrl::FullyEncoded));
            if (found == byPage.cend())
                continue;
            record.instructionsCheckedAt = now;
            if (const auto text = ManageBacTaskInstructions::normalized(*found)) {
                record.instructions = *text;
                record.instructionsFromDetail = true;
            }
        }
        Q_EMIT recordsChanged();
        m_instructionToken = 0;
        advanceToWorkspace();
    });
}

void ManageBacWebSession::advanceToWorkspace()
{
    setStep(5);
    m_currentWorkspacePathIndex = 0;
    if (!m_workspacePaths.isEmpty()) {
        setPhase(Kind::loadingWorkspace);
        loadStudentPath(m_workspacePaths.constFirst());
        return;
    }
    setStep(6);
    finishImport();
}

void ManageBacWebSession::handleWorkspacePage(Done done)
{
    const qint64 generation = m_pageLoadGeneration;
    const auto readWorkspace = [this, generation](Done finished) {
        QJsonArray courses;
        for (const ManageBacCourseRecord &course : std::as_const(m_courses))
            courses.append(QJsonObject{{QStringLiteral("remoteIdentifier"), course.remoteIdentifier},
                                       {QStringLiteral("name"), course.name},
                                       {QStringLiteral("teacherNames"), QJsonArray::fromStringList(course.teacherNames)}});
        runScript(PageScript::Workspace, {{QStringLiteral("courseRecords"), courses}}, std::nullopt,
                  [this, generation, finished = std::move(finished)](auto answer) {
            if (m_pageLoadGeneration != generation)
                return finished();
            const auto payload = answer ? ManageBacWorkspaceScanPayload::fromJson(*answer)
                                        : ManageBacDecoded<ManageBacWorkspaceScanPayload>(Failure{ManageBacDecodingError{}});
            if (!payload) {
                pause(ManageBacConnectionError::pageStructureChanged);
                return finished();
            }
            m_messages.append(payload->messages);
            m_schedule.append(payload->schedule);
            if (payload->attendanceOverview)
                m_attendanceOverview = payload->attendanceOverview;
            if (payload->scheduleCoverage)
                m_scheduleCoverage = payload->scheduleCoverage;
            Q_EMIT recordsChanged();
            advancePastWorkspacePage();
            finished();
        });
    };
    if (m_syncMode == ManageBacSyncMode::full && m_workspacePaths.value(m_currentWorkspacePathIndex) == notificationsPath) {
        runScript(PageScript::NotificationHistory, {}, std::nullopt,
                  [this, generation, readWorkspace, done = std::move(done)](auto answer) {
            if (m_pageLoadGeneration != generation)
                return done();
            if (!answer) {
                pause(ManageBacConnectionError::pageStructureChanged);
                return done();
            }
            readWorkspace(done);
        });
        return;
    }
    readWorkspace(std::move(done));
}

void ManageBacWebSession::advancePastWorkspacePage()
{
    ++m_currentWorkspacePathIndex;
    if (m_currentWorkspacePathIndex < m_workspacePaths.size()) {
        loadStudentPath(m_workspacePaths.at(m_currentWorkspacePathIndex));
        return;
    }
    setStep(6);
    finishImport();
}

void ManageBacWebSession::finishImport()
{
    cancelScanDeadline();
    if (!m_schoolHost || !m_onSnapshotReady) {
        setPhase(Phase::failedWith(ManageBacConnectionError::invalidResponse));
        return;
    }
    if (m_mode == Mode::silent) {
        const std::optional<ManageBacConnectionSnapshot> stored = m_env.storage ? m_env.storage->load() : std::nullopt;
        if (!m_expectedConnection || !stored || !m_expectedConnection->belongsToSameConnection(stored)) {
            setPhase(Kind::needsLogin);
            return;
        }
    }
    setPhase(Kind::comparing);
    setStep(7);
    setPhase(Kind::importing);

    ManageBacSyncSnapshot snapshot;
    snapshot.schoolHost = *m_schoolHost;
    snapshot.programmeText = m_programmeText;
    snapshot.courses = m_courses;
    snapshot.units = m_units;
    snapshot.tasks = m_records;
    snapshot.messages = m_messages;
    snapshot.schedule = m_schedule;
    snapshot.attendanceOverview = m_attendanceOverview;
    snapshot.scheduleCoverage = m_scheduleCoverage;
    snapshot.taskCoverage = m_taskCoverage;
    snapshot.detailedCourseIdentifiers = m_detailedCourses;

    // The handler may tear the session down while it runs; what follows needs only copies.
    const SnapshotHandler handler = m_onSnapshotReady;
    const Result<ManageBacImportSummary, QString> summary = handler(snapshot);
    if (!summary) {
        setRecovery(Phase(Kind::importing));
        setPhase(Phase::failedWith(ManageBacConnectionError::importFailure(summary.error())));
        return;
    }
    const ManageBacProgrammeDetection detection = ManageBacProgrammeDetector::detect(m_programmeText, m_courses);
    setStep(9);
    ManageBacConnectionSnapshot record;
    record.schoolHost = *m_schoolHost;
    record.lastSyncDate = m_env.clock->now();
    record.courseCount = summary->courseCount;
    record.taskCount = m_records.size();
    if (detection.curriculum)
        record.detectedCurriculumRawValue = detection.curriculum->rawValue();
    record.detectionConfidenceRawValue = detection.confidence.rawValue();
    record.skippedItems = m_skippedItems;
    record.attendanceOverview = summary->attendanceOverview;
    record.connectionID = m_mode == Mode::silent ? (m_expectedConnection ? m_expectedConnection->connectionID : std::nullopt)
                                                 : std::optional<QUuid>(QUuid::createUuid());
    if (m_syncMode == ManageBacSyncMode::full)
        record.lastFullSyncDate = m_env.clock->now();
    else if (m_expectedConnection)
        record.lastFullSyncDate = m_expectedConnection->lastFullSyncDate;
    record.lastSyncMode = m_syncMode;
    if (m_env.storage)
        m_env.storage->save(record);
    setPhase(Phase::completedWith(*summary));
}

#include "moc_ManageBacWebSession.cpp"
