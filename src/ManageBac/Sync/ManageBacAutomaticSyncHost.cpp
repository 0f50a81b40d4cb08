#include "ManageBac/Sync/ManageBacAutomaticSyncHost.h"

#include "ManageBac/ManageBacConnectionStorage.h"
#include "ManageBac/ManageBacSyncPolicy.h"
#include "ManageBac/ManageBacTaskImporter.h"
#include "ManageBac/ManageBacTaskInstructions.h"
#include "ManageBac/Sync/ManageBacWebSession.h"
#include "Models/ModelContext.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelTask.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "State/TindrelStore.h"

#include <QtCore/QTimer>

ManageBacAutomaticSyncHost::ManageBacAutomaticSyncHost(Parts parts, QObject *parent)
    : QObject(parent), m_parts(std::move(parts))
{
    m_snapshot = m_parts.storage ? m_parts.storage->load() : std::nullopt;
    if (m_parts.center)
        m_observer = m_parts.center->addObserver(NotificationNames::manageBacConnectionDidChange, this,
                                                 [this](const QString &, const QVariantMap &) { connectionChanged(); });
}

ManageBacAutomaticSyncHost::~ManageBacAutomaticSyncHost()
{
    if (m_parts.center && m_observer)
        m_parts.center->removeObserver(m_observer);
    if (m_timer)
        m_parts.clock->cancel(*m_timer);
    if (m_session)
        m_session->teardown();
}

void ManageBacAutomaticSyncHost::setContext(ModelContext *context, TindrelStore *store)
{
    m_context = context;
    m_store = store;
}

void ManageBacAutomaticSyncHost::appear()
{
    if (m_context && m_parts.importer)
        (void)m_parts.importer->reconcileStoredAssessmentCompletion(*m_context);
    refreshStoredCourseMetadata();
    if (!m_timer)
        m_timer = m_parts.clock->callEvery(ManageBacSyncPolicy::automaticInterval, this, [this] { synchronizeIfNeeded(); });
    synchronizeIfNeeded();
}

void ManageBacAutomaticSyncHost::disappear()
{
    if (m_timer)
        m_parts.clock->cancel(*m_timer);
    m_timer.reset();
}

void ManageBacAutomaticSyncHost::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    if (active)
        synchronizeIfNeeded();
}

void ManageBacAutomaticSyncHost::refreshStoredCourseMetadata()
{
    if (!m_context || !m_parts.importer)
        return;
    if (!m_parts.importer->refreshStoredCourseMetadata(*m_context))
        return;
    addImportedCoursesAsSubjects();
}

void ManageBacAutomaticSyncHost::addImportedCoursesAsSubjects()
{
    if (!m_context || !m_store)
        return;
    const auto courses = m_context->fetch<TindrelCourse>();
    if (!courses)
        return;
    for (const TindrelCourse *course : *courses)
        if (ManageBacTaskImporter::isSchoolSource(course->externalSourceRawValue()) && !course->isArchived())
            m_store->addSchoolSubject(course->displayName());
}

void ManageBacAutomaticSyncHost::synchronizeIfNeeded()
{
    if (!m_active || m_isSyncing || !m_snapshot || !m_context || !m_store || !m_parts.makeSession)
        return;
    const Date now = m_parts.clock->now();
    const std::optional<ManageBacSyncMode> mode = ManageBacSyncPolicy::automaticMode(*m_snapshot, m_lastAttemptDate, now);
    if (!mode)
        return;
    m_isSyncing = true;
    m_lastAttemptDate = now;
    m_session = m_parts.makeSession();
    QList<TindrelTask *> tasks;
    if (auto fetched = m_context->fetch<TindrelTask>())
        tasks = *fetched;
    m_session->setTaskInstructionChecks(ManageBacTaskInstructions::cachedChecks(tasks, m_snapshot->schoolHost, m_parts.site));
    const ManageBacConnectionSnapshot expected = *m_snapshot;
    m_session->setOnSnapshotReady([this, expected](const ManageBacSyncSnapshot &snapshot) -> Result<ManageBacImportSummary, QString> {
        // The student may have disconnected or switched accounts while the pages were read.
        const std::optional<ManageBacConnectionSnapshot> stored = m_parts.storage ? m_parts.storage->load() : std::nullopt;
        if (!expected.belongsToSameConnection(stored) || !stored || stored->schoolHost != snapshot.schoolHost)
            return Failure{tr("The ManageBac connection changed during the sync.")};
        if (!m_context || !m_store || !m_parts.importer)
            return Failure{tr("The ManageBac connection changed during the sync.")};
        QList<TindrelTask *> existing;
        if (auto fetched = m_context->fetch<TindrelTask>())
            existing = *fetched;
        Result<ManageBacImportSummary> summary =
            m_parts.importer->importSnapshot(snapshot, m_store->curriculum(), existing, *m_context);
        if (!summary)
            return Failure{summary.error()};
        addImportedCoursesAsSubjects();
        return *summary;
    });
    connect(m_session.get(), &ManageBacWebSession::phaseChanged, this, &ManageBacAutomaticSyncHost::sessionPhaseChanged);
    m_session->keepRunningHidden(QSize(hiddenWidth, hiddenHeight));
    Q_EMIT syncingChanged();
    m_session->startSilentSync(expected, *mode);
}

void ManageBacAutomaticSyncHost::sessionPhaseChanged()
{
    if (!m_session || !m_session->phase().isResting())
        return;
    endSession();
}

void ManageBacAutomaticSyncHost::endSession()
{
    m_isSyncing = false;
    if (m_session) {
        m_session->teardown();
        m_session->keepRunningHidden(QSize());
        disconnect(m_session.get(), nullptr, this, nullptr);
        // The session may be the caller (its phase change brought us here): it goes on the next turn.
        m_session.release()->deleteLater();
    }
    Q_EMIT syncingChanged();
}

void ManageBacAutomaticSyncHost::connectionChanged()
{
    const std::optional<QString> host = m_snapshot ? std::optional(m_snapshot->schoolHost) : std::nullopt;
    const std::optional<QUuid> id = m_snapshot ? m_snapshot->connectionID : std::nullopt;
    m_snapshot = m_parts.storage ? m_parts.storage->load() : std::nullopt;
    if (!m_snapshot || std::optional(m_snapshot->schoolHost) != host || m_snapshot->connectionID != id) {
        if (m_session)
            endSession();
        m_isSyncing = false;
        m_lastAttemptDate.reset();
    }
    synchronizeIfNeeded();
}

#include "moc_ManageBacAutomaticSyncHost.cpp"
