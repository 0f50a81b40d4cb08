#pragma once

#include "Intelligence/Core/AIProvider.h"

#include <QtCore/QPointer>

class LocalAIModelManager;

/** The facade's local models: what the model manager has installed and selected. */
class ManagedLocalAIModels final : public LocalAIModelSource
{
public:
    explicit ManagedLocalAIModels(LocalAIModelManager *manager);

    [[nodiscard]] bool hasInstalledModels() const override;
    [[nodiscard]] bool isRefreshing() const override;
    QCoro::Task<void> refreshModels() override;
    [[nodiscard]] std::optional<InstalledAIModel> modelForRequest(bool needsEnhancedUnderstanding) const override;

private:
    QPointer<LocalAIModelManager> m_manager;
};
