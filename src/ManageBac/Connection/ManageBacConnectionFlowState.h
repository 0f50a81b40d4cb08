#pragma once

#include "ManageBac/ManageBacConnectionSnapshot.h"
#include "ManageBac/ManageBacSyncMode.h"
#include "ManageBac/Connection/ManageBacConnectionServices.h"
#include "Models/ModelContext.h"
#include "State/TindrelStore.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class ManageBacWebSession;
class QWidget;

/**
 * The connection and sync sheet: connects the school account through the official sign-in page or
 * syncs the stored connection, in one web session it owns for its whole life, imports what the
 * session reads, and says in words and steps where the sync stands. It never closes itself: its
 * host closes it on `completed` or `cancelled`. Leaving the screen tears the session down.
 */
class ManageBacConnectionFlowState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ManageBacConnectionServices *services READ services WRITE setServices NOTIFY setupChanged)
    Q_PROPERTY(TindrelStore *store READ store WRITE setStore NOTIFY setupChanged)
    Q_PROPERTY(ModelContext *context READ context WRITE setContext NOTIFY setupChanged)
    /** "connect" or "sync"; read when the flow starts. */
    Q_PROPERTY(QString flowKind READ flowKind WRITE setFlowKind NOTIFY setupChanged)
    /** "quick" or "full", for a sync. */
    Q_PROPERTY(QString syncMode READ syncModeRaw WRITE setSyncModeRaw NOTIFY setupChanged)

    Q_PROPERTY(QString phase READ phaseName NOTIFY changed)
    Q_PROPERTY(bool showsOfficialLogin READ showsOfficialLogin NOTIFY changed)
    Q_PROPERTY(bool isCompleted READ isCompleted NOTIFY changed)
    Q_PROPERTY(QString navigationTitle READ navigationTitle NOTIFY changed)
    Q_PROPERTY(QString statusTitle READ statusTitle NOTIFY changed)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY changed)
    Q_PROPERTY(int displayedProgress READ displayedProgress NOTIFY changed)
    Q_PROPERTY(int shownStepCount READ shownStepCount NOTIFY changed)
    Q_PROPERTY(QString counterText READ counterText NOTIFY changed)
    /** One map per shown step: index, title, state ("waiting", "active", "completed", "warning", "failed"), last. */
    Q_PROPERTY(QVariantList stepRows READ stepRows NOTIFY changed)
    Q_PROPERTY(QString attendanceText READ attendanceText NOTIFY changed)
    /** The results grid once completed: rows of {label, value, secondLabel, secondValue}. */
    Q_PROPERTY(QVariantList summaryRows READ summaryRows NOTIFY changed)
    Q_PROPERTY(QStringList courseNames READ courseNames NOTIFY changed)
    /** Once completed: which of the scan's bounds stopped it early, one sentence each. */
    Q_PROPERTY(QStringList scanLimitNotes READ scanLimitNotes NOTIFY changed)

    Q_PROPERTY(bool showsDone READ showsDone NOTIFY changed)
    Q_PROPERTY(bool showsTryAgain READ showsTryAgain NOTIFY changed)
    Q_PROPERTY(bool showsCancel READ showsCancel NOTIFY changed)
    Q_PROPERTY(bool showsClose READ showsClose NOTIFY changed)
    /** "connectAgain", "failed" or empty: which recovery block shows under the steps. */
    Q_PROPERTY(QString recoveryKind READ recoveryKind NOTIFY changed)
    Q_PROPERTY(QString failedItemTitle READ failedItemTitle NOTIFY changed)
    Q_PROPERTY(bool showsSkip READ showsSkip NOTIFY changed)
    Q_PROPERTY(QStringList skippedItems READ skippedItems NOTIFY changed)
    /** While signing in: why the page's last navigation was not opened; empty otherwise. */
    Q_PROPERTY(QString refusedNavigation READ refusedNavigation NOTIFY changed)
    /** Why "Done" could not hand the connection back; empty otherwise. */
    Q_PROPERTY(QString finishError READ finishError NOTIFY changed)
    /** The detected curriculum and its confidence of the connection handed back; empty before. */
    Q_PROPERTY(QString completedCurriculum READ completedCurriculum NOTIFY completed)
    Q_PROPERTY(QString completedConfidence READ completedConfidence NOTIFY completed)

public:
    explicit ManageBacConnectionFlowState(QObject *parent = nullptr);
    ~ManageBacConnectionFlowState() override;

    [[nodiscard]] ManageBacConnectionServices *services() const { return m_services; }
    void setServices(ManageBacConnectionServices *services);
    [[nodiscard]] TindrelStore *store() const { return m_store; }
    void setStore(TindrelStore *store);
    [[nodiscard]] ModelContext *context() const { return m_context; }
    void setContext(ModelContext *context);
    [[nodiscard]] QString flowKind() const { return m_isSync ? QStringLiteral("sync") : QStringLiteral("connect"); }
    void setFlowKind(const QString &kind);
    [[nodiscard]] QString syncModeRaw() const { return m_flowMode.rawValue(); }
    void setSyncModeRaw(const QString &raw);
    /** The connection the host knows for a sync; without one the stored connection is taken when the flow starts. */
    void setExpectedConnection(std::optional<ManageBacConnectionSnapshot> expected) { m_expected = std::move(expected); }
    /** Uses `session` in place of a new one (a session found running is left to run). Before the first appearance only. */
    void adoptSession(std::unique_ptr<ManageBacWebSession> session);

    [[nodiscard]] ManageBacWebSession *session() const { return m_session.get(); }
    /** The session's view, shown in front while the student signs in. */
    [[nodiscard]] QWidget *webView() const;
    /** The connection as stored after the sync, once `completed` was emitted. */
    [[nodiscard]] const std::optional<ManageBacConnectionSnapshot> &completedConnection() const { return m_completedConnection; }

    [[nodiscard]] QString phaseName() const;
    [[nodiscard]] bool showsOfficialLogin() const;
    [[nodiscard]] bool isCompleted() const;
    [[nodiscard]] QString navigationTitle() const;
    [[nodiscard]] QString statusTitle() const;
    [[nodiscard]] QString statusMessage() const;
    [[nodiscard]] int displayedProgress() const;
    [[nodiscard]] int shownStepCount() const;
    [[nodiscard]] QString counterText() const;
    [[nodiscard]] QVariantList stepRows() const;
    /** "waiting", "active", "completed", "warning" or "failed". */
    [[nodiscard]] QString stepState(int index) const;
    [[nodiscard]] QString attendanceText() const;
    [[nodiscard]] QVariantList summaryRows() const;
    [[nodiscard]] QStringList courseNames() const;
    [[nodiscard]] QStringList scanLimitNotes() const;
    [[nodiscard]] bool showsDone() const;
    [[nodiscard]] bool showsTryAgain() const;
    [[nodiscard]] bool showsCancel() const;
    [[nodiscard]] bool showsClose() const { return !m_finishError.isEmpty(); }
    [[nodiscard]] QString recoveryKind() const;
    [[nodiscard]] QString failedItemTitle() const;
    [[nodiscard]] bool showsSkip() const;
    [[nodiscard]] QStringList skippedItems() const;
    [[nodiscard]] QString refusedNavigation() const;
    [[nodiscard]] QString finishError() const { return m_finishError; }
    [[nodiscard]] QString completedCurriculum() const
    {
        return m_completedConnection ? m_completedConnection->detectedCurriculumRawValue.value_or(QString()) : QString();
    }
    [[nodiscard]] QString completedConfidence() const
    {
        return m_completedConnection ? m_completedConnection->detectionConfidenceRawValue.value_or(QString()) : QString();
    }

    /** The sheet came on screen: starts the flow once. */
    Q_INVOKABLE void appear();
    /** "Done": hands the stored connection to the host. */
    Q_INVOKABLE void finish();
    /** "Try Again": the failed step again, or the whole flow when no step is recorded. */
    Q_INVOKABLE void retry();
    /** "Cancel": stops the session and asks the host to close. */
    Q_INVOKABLE void cancel();
    /** "Skip This Item". */
    Q_INVOKABLE void skip();
    /** "Connect Again": the official sign-in page and a full connection scan. */
    Q_INVOKABLE void connectAgain();
    /** "Close" after a finish that could not read the connection: tears down and asks the host to close. */
    Q_INVOKABLE void close();
    /** The sheet left the screen. */
    Q_INVOKABLE void disappear();

Q_SIGNALS:
    void setupChanged();
    void changed();
    /** The sync is done; `completedConnection()` holds the stored connection. */
    void completed();
    void cancelled();

private:
    void ensureSession();
    void start();
    [[nodiscard]] ManageBacSyncMode shownMode() const;
    [[nodiscard]] ModelContext *currentContext() const;
    [[nodiscard]] TindrelStore *currentStore() const;
    [[nodiscard]] QString syncedWeekAttendance(const std::optional<ManageBacAttendanceOverview> &overview) const;

    QPointer<ManageBacConnectionServices> m_services;
    QPointer<TindrelStore> m_store;
    QPointer<ModelContext> m_context;
    bool m_isSync = false;
    ManageBacSyncMode m_flowMode = ManageBacSyncMode::quick;
    std::optional<ManageBacConnectionSnapshot> m_expected;
    std::unique_ptr<ManageBacWebSession> m_session;
    bool m_hasStarted = false;
    std::optional<ManageBacConnectionSnapshot> m_completedConnection;
    QString m_finishError;
};
