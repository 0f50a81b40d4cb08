#pragma once

#include "Intelligence/Core/AIChatContext.h"
#include "Intelligence/Core/AIProvider.h"
#include "Intelligence/Extraction/AITaskExtraction.h"
#include "Intelligence/Planning/AIPlanningRecords.h"
#include "Intelligence/Priority/AIPriorityAssessment.h"
#include "Intelligence/Priority/AISmartPriorityScanner.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QTimeZone>

#include <functional>
#include <optional>

class AIBackendStore;
class AppleFoundationModelEngine;
class Calendar;
class Clock;
class OpenAICompatibleClient;

/** The tolerant reader of a model's JSON reply. */
namespace AIJSONOutput {
/** Cleans the reply (reasoning sections, line ends, one code fence) and reads the JSON object in it. */
[[nodiscard]] Result<QJsonObject, AIError> decode(const QString &reply);
} // namespace AIJSONOutput

/** The model's word on a task's importance, before it is grounded in the task's text. */
using AIPrioritySignal = AIPriorityEvidence::Signal;

/**
 * The one facade through which every AI feature reaches a language model. Each task operation
 * phrases its prompt and bounds its inputs; its request goes through the one router, which hands
 * it to the back-end the student chose: the on-device model, a remote chat-completions service or
 * the local model. Lives on the main thread.
 */
class TindrelIntelligence : public QObject
{
    Q_OBJECT

public:
    /** `runtime` may be null: the local road then fails with runtimeUnavailable. */
    TindrelIntelligence(AIBackendStore *store, OpenAICompatibleClient *remote, AppleFoundationModelEngine *onDevice,
                        LocalAIModelSource *localModels, LocalAIRuntime *runtime, Clock *clock, QObject *parent = nullptr);

    struct WebSearchDecision
    {
        bool shouldSearch = false;
        QString query;
        friend bool operator==(const WebSearchDecision &, const WebSearchDecision &) = default;
    };
    struct ChatAnswer
    {
        QString text;
        std::optional<QString> reasoning;
    };

    QCoro::Task<WebSearchDecision> decideWebSearch(QString question, AICancellationToken cancellation = {});
    QCoro::Task<Result<ChatAnswer, AIError>> answerWithReasoning(QString question, QString context, QString webContext,
                                                                 QList<AIChatMessage> history,
                                                                 std::function<void(const QString &)> onPartial = {},
                                                                 std::function<void(const QString &)> onPartialReasoning = {},
                                                                 AICancellationToken cancellation = {});
    QCoro::Task<std::optional<QString>> generateConversationTitle(QString userMessage, QString assistantReply);

    /** The model's signal for the evidence source (title and requirements); nothing when the reply is no signal word. */
    QCoro::Task<Result<std::optional<AIPrioritySignal>, AIError>> assessPrioritySignal(QString evidenceSource,
                                                                                       AICancellationToken cancellation = {});
    /** The extraction reply as a JSON object whose "tasks" is an array; the caller validates the tasks. */
    QCoro::Task<Result<QJsonObject, AIError>> extractTasks(QString source, QStringList subjects, QDateTime referenceDate,
                                                            QTimeZone timeZone, AICancellationToken cancellation = {});
    QCoro::Task<Result<QString, AIError>> summarize(QString source, AICancellationToken cancellation = {});
    QCoro::Task<Result<AIPlanningConstraint, AIError>> planningConstraint(QString request, AICancellationToken cancellation = {});

    /**
     * The rule-based planner on a worker thread; no model takes part. Cancelling `cancellation`
     * stops the planner at its next check and ends with the cancellation.
     */
    QCoro::Task<Result<AIPlanProposal, AIError>> createPlan(QList<AIPlanningTask> tasks, QList<AIAvailableInterval> availability,
                                                            QList<AIStudySession> fixedSessions, AIPlanningConstraint constraint,
                                                            Date referenceDate, Calendar calendar,
                                                            AICancellationToken cancellation = {});
    /** The model's one-word verdict on the input's evidence source, grounded in it, with the local rules. */
    QCoro::Task<Result<AIPriorityAssessment, AIError>> assessPriority(AIPriorityInput input,
                                                                      AICancellationToken cancellation = {});
    /** The smart-priority scanner's model: the local model that would answer, asked through assessPriority. */
    [[nodiscard]] AISmartPriorityScanner::ModelAccess priorityModelAccess();
    /**
     * The notice's tasks as reviewed proposals: the extraction, decoded and validated against the
     * notice's own wording (deadlines, subjects, importance). `existingTitles` are lower-cased.
     */
    QCoro::Task<Result<QList<AIValidatedTask>, AIError>> extractTaskProposals(QString source, QStringList subjects,
                                                                              Date referenceDate, Calendar calendar,
                                                                              QSet<QString> existingTitles,
                                                                              AICancellationToken cancellation = {});

    // The fixed prompts, exactly as sent.
    [[nodiscard]] static QString decisionPrompt();
    [[nodiscard]] static QString titlePrompt();
    [[nodiscard]] static QString chatBasePrompt(bool hasContext, const QString &context, const QString &webContext);
    [[nodiscard]] static QString excerptBlock(const QString &earlier);
    [[nodiscard]] static QString priorityPrompt();
    [[nodiscard]] static QString extractionPrompt(const QStringList &subjects, const QDateTime &referenceDate,
                                                  const QTimeZone &timeZone);
    [[nodiscard]] static QString summaryPrompt();
    [[nodiscard]] static QString planningPrompt();
    [[nodiscard]] static QString repairSuffix();
    /** ISO 8601 internet date and time in the zone, then the English weekday in parentheses. */
    [[nodiscard]] static QString referenceLabel(const QDateTime &referenceDate, const QTimeZone &timeZone);

private:
    QCoro::Task<Result<AIResponse, AIError>> generate(AIRequest request, bool enhanced, bool waitsForRuntime,
                                                      bool allowExternalBackend);
    QCoro::Task<Result<AIResponse, AIError>> generateLocally(AIRequest request, bool enhanced, bool waitsForRuntime);
    QCoro::Task<Result<QJsonObject, AIError>> structured(AIRequest request, bool enhanced,
                                                          std::function<Result<void, AIError>(const QJsonObject &)> check);

    AIBackendStore *m_store;
    OpenAICompatibleClient *m_remote;
    AppleFoundationModelEngine *m_onDevice;
    LocalAIModelSource *m_localModels;
    LocalAIRuntime *m_runtime;
    Clock *m_clock;
};
