#pragma once

#include <QtCore/QString>

#include <optional>

class NotificationCenter;

/** One task handed to the AI page for research; requests made through the route carry no context. */
struct AIResearchRequest
{
    QString title;
    QString subject;
    QString type;
    QString taskContext;

    friend bool operator==(const AIResearchRequest &, const AIResearchRequest &) = default;
};

/**
 * The one process-wide slot through which pages that cannot reach the chat leave a research
 * request for the AI page, announced by "tindrel.open-ai-research". Main thread only.
 */
namespace TindrelAIResearchRoute {

/** Fills the slot (the last request wins), then posts the notification with no user info. */
void request(const QString &title, const QString &subject, const QString &type, NotificationCenter &center);
/** The waiting request, emptying the slot. */
[[nodiscard]] std::optional<AIResearchRequest> takePending();

} // namespace TindrelAIResearchRoute
