#include "ManageBac/Connection/ManageBacConnectionFlowState.h"

#include "ManageBac/Connection/ManageBacConnectionServices.h"
#include "ManageBac/ManageBacConnectionStorage.h"
#include "ManageBac/ManageBacSyncPolicy.h"
#include "ManageBac/ManageBacSyncPresentation.h"
#include "ManageBac/ManageBacTaskImporter.h"
#include "ManageBac/ManageBacTaskInstructions.h"
#include "ManageBac/ManageBacCourseNormalizer.h"
#include "ManageBac/Pages/AttendanceSummary.h"
#include "ManageBac/Pages/AttendanceWeeks.h"
#include "ManageBac/Sync/ManageBacWebSession.h"
#include "Models/ModelContext.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelScheduleEvent.h"
#include "Models/TindrelTask.h"
#include "State/TindrelStore.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QMetaEnum>
#include <QtWidgets/QWidget>

namespace {

using Kind = ManageBacWebSession::PhaseKind;

QVariantMap summaryRow(const QString &label, const QString &value, const QString &secondLabel = {},
                       const QString &secondValue = {})
{
    return {{QStringLiteral("label"), label},
            {QStringLiteral("value"), value},
            {QStringLiteral("secondLabel"), secondLabel},
            {QStringLiteral("secondValue"), secondValue}};
}

} // namespace

ManageBacConnectionFlowState::ManageBacConnectionFlowState(QObject *parent) : QObject(parent) {}

ManageBacConnectionFlowState::~ManageBacConnectionFlowState()
{
    if (m_session)
        m_session->teardown();
}

void ManageBacConnectionFlowState::setServices(ManageBacConnectionServices *services)
{
    if (m_services == services)
        return;
    m_services = services;
    ensureSession();
    Q_EMIT setupChanged();
}

void ManageBacConnectionFlowState::setStore(TindrelStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    Q_EMIT setupChanged();
}

void ManageBacConnectionFlowState::setContext(ModelContext *context)
{
    if (m_context == context)
        return;
    m_context = context;
    Q_EMIT setupChanged();
}

void ManageBacConnectionFlowState::setFlowKind(const QString &kind)
{
    const bool sync = kind == u"sync";
    if (m_isSync == sync)
        return;
    m_isSync = sync;
    Q_EMIT setupChanged();
}

void ManageBacConnectionFlowState::setSyncModeRaw(const QString &raw)
{
    const ManageBacSyncMode mode = ManageBacSyncMode::fromRawValue(raw).value_or(ManageBacSyncMode::quick);
    if (m_flowMode == mode)
        return;
    m_flowMode = mode;
    Q_EMIT setupChanged();
}

void ManageBacConnectionFlowState::adoptSession(std::unique_ptr<ManageBacWebSession> session)
{
    if (m_hasStarted || !session)
        return;
    if (m_session)
        disconnect(m_session.get(), nullptr, this, nullptr);
    m_session = std::move(session);
    for (auto signal : {&ManageBacWebSession::phaseChanged, &ManageBacWebSession::progressChanged,
                        &ManageBacWebSession::recoveryChanged, &ManageBacWebSession::recordsChanged,
                        &ManageBacWebSession::refusedNavigationChanged})
        connect(m_session.get(), signal, this, &ManageBacConnectionFlowState::changed);
    Q_EMIT changed();
}

void ManageBacConnectionFlowState::ensureSession()
{
    if (!m_session && m_services && m_services->parts().makeSession)
        adoptSession(m_services->parts().makeSession());
}

QWidget *ManageBacConnectionFlowState::webView() const
{
    return m_session ? m_session->webView() : nullptr;
}

// --- actions ----------------------------------------------------------------------------

void ManageBacConnectionFlowState::appear()
{
    ensureSession();
    if (m_hasStarted || !m_session)
        return;
    m_hasStarted = true;
    if (m_session->phase().kind == Kind::idle)
        start();
}

void ManageBacConnectionFlowState::start()
{
    if (!m_session || !m_services)
        return;
    m_session->setOnSnapshotReady([this](const ManageBacSyncSnapshot &snapshot) -> Result<ManageBacImportSummary, QString> {
        const ManageBacConnectionServices::Parts &parts = m_services->parts();
        ModelContext *context = currentContext();
        TindrelStore *store = currentStore();
        if (!context || !store || !parts.importer)
            return Failure{tr("The local data is not open.")};
        QList<TindrelTask *> existing;
        if (auto fetched = context->fetch<TindrelTask>())
            existing = *fetched;
        Result<ManageBacImportSummary> summary = parts.importer->importSnapshot(snapshot, store->curriculum(), existing, *context);
        if (!summary)
            return Failure{summary.error()};
        if (auto courses = context->fetch<TindrelCourse>())
            for (const TindrelCourse *course : *courses)
                if (ManageBacTaskImporter::isSchoolSource(course->externalSourceRawValue()) && !course->isArchived())
                    store->addSchoolSubject(course->displayName());
        if (parts.reconcileReminders) {
            QList<TindrelTask *> tasks = existing;
            if (auto fetched = context->fetch<TindrelTask>())
                tasks = *fetched;
            parts.reconcileReminders(tasks);
        }
        return *summary;
    });
    m_session->setTaskInstructionChecks({});
    const ManageBacConnectionServices::Parts &parts = m_services->parts();
    if (m_isSync) {
        const std::optional<ManageBacConnectionSnapshot> stored = parts.storage ? parts.storage->load() : std::nullopt;
        const std::optional<ManageBacConnectionSnapshot> expected = m_expected ? m_expected : stored;
        // A connection cleared or replaced since the host looked signs in afresh; a silent sync
        // takes the record as stored, not the host's copy.
        if (stored && expected && expected->belongsToSameConnection(stored)) {
            QList<TindrelTask *> tasks;
            if (ModelContext *context = currentContext())
                if (auto fetched = context->fetch<TindrelTask>())
                    tasks = *fetched;
            m_session->setTaskInstructionChecks(ManageBacTaskInstructions::cachedChecks(tasks, stored->schoolHost, parts.site));
            m_session->startSilentSync(*stored, m_flowMode);
            return;
        }
    }
    m_session->startInteractiveConnection();
}

void ManageBacConnectionFlowState::finish()
{
    if (!isCompleted() || !m_services)
        return;
    const std::optional<ManageBacConnectionSnapshot> stored =
        m_services->parts().storage ? m_services->parts().storage->load() : std::nullopt;
    if (!stored) {
        // The data is imported, but the host would be handed nothing: say so, and let the sheet close.
        m_finishError = tr("The sync finished, but the saved ManageBac connection could not be read. Your imported data is kept; connect again from the ManageBac settings.");
        Q_EMIT changed();
        return;
    }
    m_completedConnection = stored;
    m_session->teardown();
    Q_EMIT completed();
}

void ManageBacConnectionFlowState::retry()
{
    if (!m_session)
        return;
    if (!m_session->recoveryPhase())
        start();
    else
        m_session->retryFailedStep();
}

void ManageBacConnectionFlowState::cancel()
{
    if (m_session) {
        m_session->cancel();
        m_session->teardown();
    }
    Q_EMIT cancelled();
}

void ManageBacConnectionFlowState::skip()
{
    if (m_session)
        m_session->skipFailedStep();
}

void ManageBacConnectionFlowState::connectAgain()
{
    if (m_session)
        m_session->startInteractiveConnection();
}

void ManageBacConnectionFlowState::close()
{
    if (m_session)
        m_session->teardown();
    Q_EMIT cancelled();
}

void ManageBacConnectionFlowState::disappear()
{
    if (m_session)
        m_session->teardown();
}

ModelContext *ManageBacConnectionFlowState::currentContext() const
{
    if (m_context)
        return m_context;
    return m_services && m_services->parts().context ? m_services->parts().context() : nullptr;
}

TindrelStore *ManageBacConnectionFlowState::currentStore() const
{
    if (m_store)
        return m_store;
    return m_services && m_services->parts().store ? m_services->parts().store() : nullptr;
}

// --- what the sheet shows -----------------------------------------------------------------

ManageBacSyncMode ManageBacConnectionFlowState::shownMode() const
{
    return m_session ? m_session->syncMode() : m_flowMode;
}

QString ManageBacConnectionFlowState::phaseName() const
{
    const Kind kind = m_session ? m_session->phase().kind : Kind::idle;
    return QString::fromLatin1(QMetaEnum::fromType<Kind>().valueToKey(int(kind)));
}

bool ManageBacConnectionFlowState::showsOfficialLogin() const
{
    return m_session && m_session->phase().showsOfficialLogin();
}

bool ManageBacConnectionFlowState::isCompleted() const
{
    return m_session && m_session->phase().kind == Kind::completed;
}

QString ManageBacConnectionFlowState::navigationTitle() const
{
    return showsOfficialLogin() ? tr("Official Sign In") : tr("ManageBac Sync");
}

QString ManageBacConnectionFlowState::statusTitle() const
{
    switch (m_session ? m_session->phase().kind : Kind::idle) {
    case Kind::idle: return tr("Preparing Connection");
    case Kind::authenticating: return tr("Official Sign In");
    case Kind::verifying: return tr("Checking Account");
    case Kind::loadingCourses: return tr("Reading Courses");
    case Kind::identifyingCurriculum: return tr("Identifying Curriculum");
    case Kind::loadingUnits: return tr("Reading Teachers and Units");
    case Kind::loadingTasks: return tr("Reading Tasks and Deadlines");
    case Kind::loadingTaskInstructions: return tr("Reading Teacher Instructions");
    case Kind::loadingWorkspace: return tr("Reading Messages and Timetable");
    case Kind::comparing: return tr("Prepare Local Update");
    case Kind::importing: return tr("Updating Tindrel");
    case Kind::needsLogin: return tr("Sign In Required");
    case Kind::failed: return tr("Sync Paused");
    case Kind::completed: return shownMode() == ManageBacSyncMode::quick ? tr("Quick Sync Complete") : tr("Full Sync Complete");
    }
    return {};
}

QString ManageBacConnectionFlowState::statusMessage() const
{
    const ManageBacWebSession::Phase phase = m_session ? m_session->phase() : ManageBacWebSession::Phase();
    switch (phase.kind) {
    case Kind::needsLogin:
        return tr("Your ManageBac session has expired. Please connect again.");
    case Kind::failed:
        return phase.error ? phase.error->errorDescription() : QString();
    case Kind::completed: {
        const QString results = tr("Read %lld courses: %lld new tasks, %lld tasks refreshed.");
        return TindrelLocalization::format(results, qint64(m_session->courses().size()),
                                           phase.summary ? phase.summary->importedCount : 0,
                                           phase.summary ? phase.summary->updatedCount : 0);
    }
    default:
        return shownMode() == ManageBacSyncMode::full ? tr("Reading course tasks, teachers, units, messages and timetable.")
                                                      : tr("Refreshing task lists, current messages and this week's timetable.");
    }
}

int ManageBacConnectionFlowState::displayedProgress() const
{
    return ManageBacSyncPresentation::progress(shownMode(), m_session ? m_session->completedStepCount() : 0);
}

int ManageBacConnectionFlowState::shownStepCount() const
{
    return int(ManageBacSyncPresentation::stepIndices(shownMode()).size());
}

QString ManageBacConnectionFlowState::counterText() const
{
    const QString counter = tr("%lld / %lld");
    return TindrelLocalization::format(counter, qint64(displayedProgress()), qint64(shownStepCount()));
}

QString ManageBacConnectionFlowState::stepState(int index) const
{
    const int completed = m_session ? m_session->completedStepCount() : 0;
    const Kind kind = m_session ? m_session->phase().kind : Kind::idle;
    if (index < completed || kind == Kind::completed)
        return QStringLiteral("completed");
    if (index == completed && kind == Kind::failed)
        return QStringLiteral("failed");
    if (index == completed && kind == Kind::needsLogin)
        return QStringLiteral("warning");
    if (index == completed)
        return QStringLiteral("active");
    return QStringLiteral("waiting");
}

QVariantList ManageBacConnectionFlowState::stepRows() const
{
    QVariantList rows;
    const QList<int> shown = ManageBacSyncPresentation::stepIndices(shownMode());
    for (int index : shown)
        rows.append(QVariantMap{{QStringLiteral("index"), index},
                                {QStringLiteral("title"), ManageBacSyncPresentation::stepTitle(index)},
                                {QStringLiteral("state"), stepState(index)},
                                {QStringLiteral("last"), index == shown.constLast()}});
    return rows;
}

QString ManageBacConnectionFlowState::attendanceText() const
{
    return syncedWeekAttendance(m_session ? m_session->attendanceOverview() : std::nullopt);
}

QString ManageBacConnectionFlowState::syncedWeekAttendance(const std::optional<ManageBacAttendanceOverview> &overview) const
{
    if (!m_session || (!overview && m_session->schedule().isEmpty()))
        return ManageBacSyncPresentation::attendance(std::nullopt);
    // The attendance screen's rule for the week this sync read: its stored lessons, with the site's
    // weekly totals only where the screen takes them too, so both show one figure.
    QList<const TindrelScheduleEvent *> events;
    if (ModelContext *context = currentContext())
        if (auto fetched = context->fetch<TindrelScheduleEvent>())
            events = QList<const TindrelScheduleEvent *>(fetched->cbegin(), fetched->cend());
    const Calendar calendar = m_session->calendar();
    const Date week = AttendanceWeeks::syncedWeek(overview, m_session->now(), calendar);
    const AttendanceSummary summary(AttendanceWeeks::lessons(events, week, calendar),
                                    AttendanceWeeks::matchingOverview(week, overview, calendar));
    return ManageBacSyncPresentation::attendance(summary.recorded(), summary.rate());
}

QVariantList ManageBacConnectionFlowState::summaryRows() const
{
    if (!isCompleted() || !m_session->phase().summary)
        return {};
    const ManageBacImportSummary &summary = *m_session->phase().summary;
    const QStringList skipped = m_session->skippedItems();
    // The session names a left-out page with the same looked-up words, so the comparison holds in every language.
    const bool messagesSkipped = skipped.contains(QCoreApplication::translate("ManageBacWebSession", "Messages"));
    const bool timetableSkipped = skipped.contains(QCoreApplication::translate("ManageBacWebSession", "Timetable"));
    const QString notRead = QCoreApplication::translate("ManageBacSyncPresentation", "Not Read");
    const bool quick = m_session->syncMode() == ManageBacSyncMode::quick;
    QVariantList rows{
        summaryRow(tr("Sync Mode"), m_session->syncMode().title()),
        summaryRow(tr("Courses Read"), QString::number(m_session->courses().size()), tr("Units Read"),
                   quick ? tr("Not Rescanned") : QString::number(m_session->units().size())),
        summaryRow(tr("New Tasks"), QString::number(summary.importedCount), tr("Tasks Refreshed"),
                   QString::number(summary.updatedCount)),
        summaryRow(tr("Messages Read"), messagesSkipped ? notRead : QString::number(summary.messageCount), tr("Lessons Read"),
                   timetableSkipped ? notRead : QString::number(summary.scheduleCount)),
        summaryRow(tr("Synced Week Attendance"), syncedWeekAttendance(summary.attendanceOverview)),
    };
    if (summary.reviewCount >= 1)
        rows.append(summaryRow(tr("Needs Review"), QString::number(summary.reviewCount)));
    return rows;
}

QStringList ManageBacConnectionFlowState::courseNames() const
{
    QStringList names;
    if (!isCompleted())
        return names;
    // The name every page shows for the course, as the import gave it, not the site's own.
    const TindrelStore *store = currentStore();
    const Curriculum curriculum = store ? store->curriculum() : Curriculum(Curriculum::ib);
    for (const ManageBacCourseRecord &course : m_session->courses())
        names.append(ManageBacCourseNormalizer::normalize(course, curriculum).displayName);
    return names;
}

QStringList ManageBacConnectionFlowState::scanLimitNotes() const
{
    QStringList notes;
    if (!isCompleted())
        return notes;
    const qsizetype read = m_session->courses().size();
    // Named before they are filled, so that the catalogue tool sees each text.
    if (m_session->listedCourseCount() > read) {
        const QString text = tr("The class list names %lld courses, more than the %lld one sync reads: the first %lld were read.");
        notes.append(TindrelLocalization::format(text, qint64(m_session->listedCourseCount()),
                                                 qint64(ManageBacSyncPolicy::scanCourseLimit), qint64(read)));
    }
    if (m_session->stoppedAtTimeLimit()) {
        const QString text = tr("The sync stopped after %lld minutes, the longest one sync may read: what it read by then "
                                "was saved, and the pages left unread keep their earlier data.");
        notes.append(TindrelLocalization::format(text, qint64(ManageBacSyncPolicy::scanTimeLimit / 60)));
    }
    return notes;
}

bool ManageBacConnectionFlowState::showsDone() const
{
    return isCompleted() && m_finishError.isEmpty();
}

bool ManageBacConnectionFlowState::showsTryAgain() const
{
    return m_session && m_session->phase().kind == Kind::failed;
}

bool ManageBacConnectionFlowState::showsCancel() const
{
    return !isCompleted();
}

QString ManageBacConnectionFlowState::recoveryKind() const
{
    switch (m_session ? m_session->phase().kind : Kind::idle) {
    case Kind::needsLogin: return QStringLiteral("connectAgain");
    case Kind::failed: return QStringLiteral("failed");
    default: return {};
    }
}

QString ManageBacConnectionFlowState::failedItemTitle() const
{
    if (!m_session || m_session->phase().kind != Kind::failed)
        return {};
    return m_session->failedItemTitle().value_or(QString());
}

bool ManageBacConnectionFlowState::showsSkip() const
{
    if (!m_session || m_session->phase().kind != Kind::failed)
        return false;
    const auto &recovery = m_session->recoveryPhase();
    return recovery && recovery->kind != Kind::importing;
}

QString ManageBacConnectionFlowState::refusedNavigation() const
{
    return m_session && showsOfficialLogin() ? m_session->refusedNavigation() : QString();
}

QStringList ManageBacConnectionFlowState::skippedItems() const
{
    return m_session ? m_session->skippedItems() : QStringList();
}

#include "moc_ManageBacConnectionFlowState.cpp"
