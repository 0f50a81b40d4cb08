#pragma once

#include "ManageBac/ManageBacConnectionSnapshot.h"
#include "ManageBac/ManageBacSite.h"
#include "Platform/Clock.h"
#include "Platform/Date.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <memory>
#include <optional>

class ManageBacConnectionStorage;
class ManageBacTaskImporter;
class ManageBacWebSession;
class ModelContext;
class NotificationCenter;
class TindrelStore;
struct ManageBacImportSummary;
struct ManageBacSyncSnapshot;

/**
 * Keeps a connected student's school data fresh without a screen of its own: when the window is
 * active it checks every 900 seconds (and on activation and on connection changes) whether a
 * background sync is due, runs one silent sync at a time in a session of its own whose hidden view
 * keeps running, imports what the session hands over and drops the session when it ends.
 */
class ManageBacAutomaticSyncHost : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        std::shared_ptr<Clock> clock;
        const ManageBacConnectionStorage *storage = nullptr;
        NotificationCenter *center = nullptr;
        const ManageBacTaskImporter *importer = nullptr;
        /** A new idle session for each sync. */
        std::function<std::unique_ptr<ManageBacWebSession>()> makeSession;
        ManageBacSite site;
    };

    /** The size the hidden view is laid out at. */
    static constexpr int hiddenWidth = 1024;
    static constexpr int hiddenHeight = 768;

    explicit ManageBacAutomaticSyncHost(Parts parts, QObject *parent = nullptr);
    ~ManageBacAutomaticSyncHost() override;

    /** The data the import writes into; syncing waits until there is a context. */
    void setContext(ModelContext *context, TindrelStore *store);
    /**
     * The window came on screen: repairs the stored school data (completion, then course names and
     * subjects; failures are silent), starts the 900-second checks and syncs when due.
     */
    void appear();
    /** The window was covered or left: no checks start a sync until it is active again. */
    void disappear();
    /** Whether the window is the active one; becoming active syncs when due. */
    void setActive(bool active);

    [[nodiscard]] bool isSyncing() const { return m_isSyncing; }
    [[nodiscard]] ManageBacWebSession *session() const { return m_session.get(); }
    [[nodiscard]] std::optional<Date> lastAttemptDate() const { return m_lastAttemptDate; }

Q_SIGNALS:
    /** A sync started or ended. */
    void syncingChanged();

private:
    void synchronizeIfNeeded();
    void connectionChanged();
    void sessionPhaseChanged();
    void endSession();
    void refreshStoredCourseMetadata();
    void addImportedCoursesAsSubjects();

    Parts m_parts;
    QPointer<ModelContext> m_context;
    QPointer<TindrelStore> m_store;
    std::unique_ptr<ManageBacWebSession> m_session;
    std::optional<ManageBacConnectionSnapshot> m_snapshot;
    std::optional<Date> m_lastAttemptDate;
    bool m_isSyncing = false;
    bool m_active = false;
    std::optional<Clock::TimerId> m_timer;
    quint64 m_observer = 0;
};
