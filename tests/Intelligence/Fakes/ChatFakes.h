#pragma once

// Stand-ins for what the chat session asks: the facade's three chat operations and the web
// search, each answering from a script or holding its answer until the test releases it.

#include "Intelligence/Chat/AIChatAnswering.h"
#include "Intelligence/Core/AIAsync.h"
#include "Intelligence/Research/AIWebSearchOutcome.h"

/** The facade's chat operations; an answer is held until `release()` unless one is scripted. */
class ScriptedChatAnswering final : public AIChatAnswering
{
public:
    using Answer = Result<TindrelIntelligence::ChatAnswer, AIError>;
    struct Call
    {
        QString question, context, webContext;
        QList<AIChatMessage> history;
    };

    TindrelIntelligence::WebSearchDecision decision;
    QStringList decided;
    QList<Call> calls;
    std::function<void(const QString &)> onPartial, onPartialReasoning;
    /** When set, answers at once with it; otherwise the answer waits for release() or cancellation. */
    std::optional<Answer> scripted;
    QList<std::optional<QString>> titles; // one per title request, in order; none left: no title
    QList<std::pair<QString, QString>> titleRequests;

    void release(Answer answer)
    {
        m_released = std::move(answer);
        m_gate.wake();
    }
    void release(const QString &text) { release(Answer(TindrelIntelligence::ChatAnswer{text, std::nullopt})); }

    QCoro::Task<TindrelIntelligence::WebSearchDecision> decideWebSearch(QString question, AICancellationToken) override
    {
        decided.append(question);
        co_return decision;
    }
    QCoro::Task<Answer> answerWithReasoning(QString question, QString context, QString webContext,
                                            QList<AIChatMessage> history, std::function<void(const QString &)> partial,
                                            std::function<void(const QString &)> partialReasoning,
                                            AICancellationToken cancellation) override
    {
        calls.append({question, context, webContext, history});
        onPartial = std::move(partial);
        onPartialReasoning = std::move(partialReasoning);
        if (scripted)
            co_return *scripted;
        if (cancellation)
            QObject::connect(cancellation.get(), &AICancellation::cancelled, &m_gate, &AIWaker::wake);
        while (!m_released && !isCancelled(cancellation))
            co_await m_gate.next();
        if (cancellation)
            QObject::disconnect(cancellation.get(), nullptr, &m_gate, nullptr);
        if (!m_released)
            co_return Failure{AIError::cancellation()};
        co_return *std::exchange(m_released, std::nullopt);
    }
    QCoro::Task<std::optional<QString>> generateConversationTitle(QString userMessage, QString assistantReply) override
    {
        titleRequests.append({userMessage, assistantReply});
        co_return titles.isEmpty() ? std::nullopt : titles.takeFirst();
    }

private:
    AIWaker m_gate;
    std::optional<Answer> m_released;
};

/** The web search answering every query with one outcome, at once or when released. */
class ScriptedWebSearch final : public AIWebSearching
{
public:
    AIWebSearchOutcome outcome;
    QStringList queries;
    bool hold = false;

    void release()
    {
        hold = false;
        m_gate.wake();
    }

    QCoro::Task<AIWebSearchOutcome> search(QString query, AICancellationToken) override
    {
        queries.append(query);
        while (hold)
            co_await m_gate.next();
        AIWebSearchOutcome out = outcome;
        out.query = query;
        co_return out;
    }

private:
    AIWaker m_gate;
};
