#pragma once

#include "ResearchRoute/AIResearchRequest.h"

#include <optional>

class NotificationCenter;

/**
 * The hand-over of a task from pages outside the AI page to the chat: one pending request for the
 * whole process, replaced by each new one, and the "tindrel.open-ai-research" notice. The AI
 * page's receiver takes the request and hands it to the chat session. Main thread only.
 */
namespace TindrelAIResearchRoute {

/** Stores the request (its task context empty) and posts the notice on `center` when one is given. */
void request(const QString &title, const QString &subject, const QString &type, NotificationCenter *center);
/** The pending request, cleared by taking it. */
[[nodiscard]] std::optional<AIResearchRequest> takePending();

} // namespace TindrelAIResearchRoute
