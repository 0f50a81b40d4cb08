#pragma once

#include "Intelligence/Core/AICancellation.h"
#include "Intelligence/Extraction/AITaskExtraction.h"
#include "Intelligence/Planning/AIPlanningRecords.h"
#include "Platform/Calendar.h"
#include "Platform/Result.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>

#include <qcoro/qcorotask.h>

#include <functional>

class AIBackendStore;
class AIChatSession;
class AIPlanningStateStore;
class AIResearchHandOver;
class LocalAIModelManager;
class TindrelIntelligence;

/**
 * What the AI workspace and planning screens ask of the AI back-ends, the input importer and the
 * applied-session store, as plain calls whose failures are ready-to-show texts, so a test can put
 * scripted answers in their place. A cancelled call may answer anything: the screens check their
 * own token after each await. Made once by the composition root; owns none of the services.
 */
class IntelligenceWorkspaceServices : public QObject
{
    Q_OBJECT
    /** The label of the back-end that would answer: its name and whether it is ready. */
    Q_PROPERTY(QString backendName READ backendName NOTIFY backendChanged)
    Q_PROPERTY(bool backendReady READ backendReady NOTIFY backendChanged)
    /** The remote service the requests go to ("DeepSeek (api.deepseek.com)"), empty while they stay on this computer. */
    Q_PROPERTY(QString remoteDestination READ remoteDestination NOTIFY backendChanged)

public:
    template <class T>
    using Answer = QCoro::Task<Result<T, QString>>;

    struct Operations
    {
        std::function<Answer<QList<AIValidatedTask>>(QString source, QStringList subjects, Date now, Calendar calendar,
                                                     QSet<QString> existingTitles, AICancellationToken)>
            extractTasks;
        std::function<Answer<QString>(QString source, AICancellationToken)> summarize;
        /** The text of a local file, read off the main thread with the importer's size bound. */
        std::function<Answer<QString>(QString path, AICancellationToken)> readFile;
        std::function<Answer<QString>(QByteArray png, AICancellationToken)> readImage;
        std::function<Answer<AIPlanningConstraint>(QString request, AICancellationToken)> planningConstraint;
        std::function<Answer<AIPlanProposal>(QList<AIPlanningTask> tasks, QList<AIAvailableInterval> availability,
                                             QList<AIStudySession> fixed, AIPlanningConstraint constraint, Date now,
                                             Calendar calendar, AICancellationToken)>
            createPlan;
        std::function<Result<QList<AIStudySession>, QString>()> storedSessions;
        /** Stores the plan; the stored sessions of tasks outside `existingTaskIDs` (deleted since) go. */
        std::function<Result<void, QString>(const AIPlanProposal &, const QList<AIPlanningTask> &currentTasks,
                                            const Calendar &, const QSet<QUuid> &existingTaskIDs)>
            applyPlan;
    };

    /** The application's operations: the facade, the importer and the applied-session store. */
    [[nodiscard]] static Operations live(TindrelIntelligence *intelligence, AIPlanningStateStore *sessions);

    struct Parts
    {
        Operations operations;
        /** May be null: research requests then wait for another taker. */
        AIResearchHandOver *handOver = nullptr;
        /** May be null: the model button then reads "Not Set". */
        AIBackendStore *backends = nullptr;
        LocalAIModelManager *models = nullptr;
    };

    explicit IntelligenceWorkspaceServices(Parts parts, QObject *parent = nullptr);

    [[nodiscard]] const Operations &operations() const { return m_parts.operations; }
    [[nodiscard]] AIResearchHandOver *handOver() const { return m_parts.handOver; }
    [[nodiscard]] LocalAIModelManager *models() const { return m_parts.models; }
    [[nodiscard]] QString backendName() const;
    [[nodiscard]] bool backendReady() const;
    [[nodiscard]] QString remoteDestination() const;

    /** A plan was stored: every study-session list reads the file again. */
    void announceApplied() { Q_EMIT sessionsApplied(); }

Q_SIGNALS:
    void backendChanged();
    void sessionsApplied();

private:
    Parts m_parts;
};
