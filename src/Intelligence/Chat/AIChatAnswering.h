#pragma once

#include "Intelligence/Core/TindrelIntelligence.h"

/** The three operations of the AI facade that a chat reply needs. */
class AIChatAnswering
{
public:
    virtual ~AIChatAnswering() = default;
    virtual QCoro::Task<TindrelIntelligence::WebSearchDecision> decideWebSearch(QString question,
                                                                              AICancellationToken cancellation) = 0;
    virtual QCoro::Task<Result<TindrelIntelligence::ChatAnswer, AIError>>
    answerWithReasoning(QString question, QString context, QString webContext, QList<AIChatMessage> history,
                        std::function<void(const QString &)> onPartial,
                        std::function<void(const QString &)> onPartialReasoning, AICancellationToken cancellation) = 0;
    virtual QCoro::Task<std::optional<QString>> generateConversationTitle(QString userMessage, QString assistantReply) = 0;
};

/** The chat's operations answered by the application's facade. */
class AIChatFacade final : public AIChatAnswering
{
public:
    explicit AIChatFacade(TindrelIntelligence *intelligence) : m_intelligence(intelligence) {}

    QCoro::Task<TindrelIntelligence::WebSearchDecision> decideWebSearch(QString question,
                                                                      AICancellationToken cancellation) override
    {
        return m_intelligence->decideWebSearch(std::move(question), std::move(cancellation));
    }
    QCoro::Task<Result<TindrelIntelligence::ChatAnswer, AIError>>
    answerWithReasoning(QString question, QString context, QString webContext, QList<AIChatMessage> history,
                        std::function<void(const QString &)> onPartial,
                        std::function<void(const QString &)> onPartialReasoning, AICancellationToken cancellation) override
    {
        return m_intelligence->answerWithReasoning(std::move(question), std::move(context), std::move(webContext),
                                                   std::move(history), std::move(onPartial), std::move(onPartialReasoning),
                                                   std::move(cancellation));
    }
    QCoro::Task<std::optional<QString>> generateConversationTitle(QString userMessage, QString assistantReply) override
    {
        return m_intelligence->generateConversationTitle(std::move(userMessage), std::move(assistantReply));
    }

private:
    TindrelIntelligence *m_intelligence;
};
