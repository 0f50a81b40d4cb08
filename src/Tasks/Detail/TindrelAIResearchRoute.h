#pragma once

#include <QtCore/QString>

#include <optional>

class NotificationCenter;

/** A request to research one task in the AI chat. */
struct AIResearchRequest
{
    QString title;
    QString subject;
    QString type;
    QString taskContext;
};

/**
 * The hand-over of a task to the AI research page: one pending request, replaced by each new one,
 * and the "tindrel.open-ai-research" notice. The AI page takes the request once it exists.
 */
namespace TindrelAIResearchRoute {

/** Stores the request (its task context empty) and posts the notice on `center` when one is given. */
void request(const QString &title, const QString &subject, const QString &type, NotificationCenter *center);
/** The pending request, cleared by taking it. */
[[nodiscard]] std::optional<AIResearchRequest> takePending();

} // namespace TindrelAIResearchRoute
