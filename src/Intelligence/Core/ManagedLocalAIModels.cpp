#include "Intelligence/Core/ManagedLocalAIModels.h"

#include "Intelligence/Models/LocalAIModelManager.h"

ManagedLocalAIModels::ManagedLocalAIModels(LocalAIModelManager *manager) : m_manager(manager) {}

bool ManagedLocalAIModels::hasInstalledModels() const
{
    return m_manager && !m_manager->installedModels().isEmpty();
}

bool ManagedLocalAIModels::isRefreshing() const
{
    return m_manager && m_manager->isRefreshing();
}

QCoro::Task<void> ManagedLocalAIModels::refreshModels()
{
    if (m_manager)
        co_await m_manager->refreshModels();
}

std::optional<InstalledAIModel> ManagedLocalAIModels::modelForRequest(bool needsEnhancedUnderstanding) const
{
    return m_manager ? m_manager->modelForRequest(needsEnhancedUnderstanding) : std::nullopt;
}
