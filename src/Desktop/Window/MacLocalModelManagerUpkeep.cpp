#include "Desktop/Window/MacLocalModelManagerUpkeep.h"

#include "Intelligence/Models/CompletionSignal.h"
#include "Intelligence/Models/LocalAIModelManager.h"

MacLocalModelManagerUpkeep::MacLocalModelManagerUpkeep(LocalAIModelManager *manager) : m_manager(manager) {}

void MacLocalModelManagerUpkeep::restoreDownloads(std::function<void()> done)
{
    if (!m_manager) {
        done();
        return;
    }
    whenDone(m_manager->restoreDownloads(), std::move(done));
}

void MacLocalModelManagerUpkeep::retryInterruptedDownloads()
{
    if (m_manager)
        m_manager->retryInterruptedDownloads();
}

std::optional<QString> MacLocalModelManagerUpkeep::modelVersionForRequest() const
{
    if (!m_manager)
        return std::nullopt;
    const auto model = m_manager->modelForRequest();
    return model ? std::optional(model->manifest.version) : std::nullopt;
}
