#pragma once

#include "Intelligence/Chat/AIChatAnswering.h"
#include "Intelligence/Chat/AIChatDisk.h"
#include "Intelligence/Chat/AIChatSession.h"
#include "Intelligence/Chat/AIResearchHandOver.h"
#include "Intelligence/Research/AIWebSearchService.h"

class AIServices;
class NotificationCenter;
class TypedDefaults;

/**
 * The study chat as the application builds it once over the AI back-ends: the conversations
 * file in "Conversations" of the AI folder, the web search, the one chat session and the AI
 * page's end of the research route.
 */
class AIChatServices
{
public:
    AIChatServices(AIServices &ai, TypedDefaults *defaults, Clock *clock, NotificationCenter *center,
                   const QString &conversationsFolder);

    [[nodiscard]] AIChatSession *session() { return &m_session; }
    [[nodiscard]] AIWebSearchService *webSearch() { return &m_webSearch; }
    [[nodiscard]] AIResearchHandOver *researchHandOver() { return &m_handOver; }

private:
    AIChatDisk m_disk;
    AIChatFacade m_facade;
    AIWebSearchService m_webSearch;
    AIChatSession m_session;
    AIResearchHandOver m_handOver;
};
