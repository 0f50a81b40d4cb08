#include "State/TindrelAIResearchRoute.h"

#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"

#include <utility>

namespace {
std::optional<AIResearchRequest> &slot()
{
    static std::optional<AIResearchRequest> pending;
    return pending;
}
} // namespace

void TindrelAIResearchRoute::request(const QString &title, const QString &subject, const QString &type,
                                     NotificationCenter &center)
{
    slot() = AIResearchRequest{title, subject, type, QString()};
    center.post(NotificationNames::openAiResearch);
}

std::optional<AIResearchRequest> TindrelAIResearchRoute::takePending()
{
    return std::exchange(slot(), std::nullopt);
}
