#include "ResearchRoute/TindrelAIResearchRoute.h"

#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"

namespace {

// The one slot of the process; main thread only, as every caller is.
std::optional<AIResearchRequest> &pending()
{
    static std::optional<AIResearchRequest> request;
    return request;
}

} // namespace

namespace TindrelAIResearchRoute {

void request(const QString &title, const QString &subject, const QString &type, NotificationCenter *center)
{
    pending() = AIResearchRequest{title, subject, type, {}};
    if (center)
        center->post(NotificationNames::openAiResearch);
}

std::optional<AIResearchRequest> takePending()
{
    return std::exchange(pending(), std::nullopt);
}

} // namespace TindrelAIResearchRoute
