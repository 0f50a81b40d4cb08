#pragma once

#include "Desktop/Window/MacBackgroundServices.h"

#include <QtCore/QPointer>

class LocalAIModelManager;

/**
 * The main window's model upkeep over the local-model manager: the first refresh of the installed
 * models followed by the downloads a quit or a crash interrupted, then a retry on every upkeep
 * tick, and the version of the model a local request would use.
 */
class MacLocalModelManagerUpkeep final : public MacLocalModelUpkeep
{
public:
    explicit MacLocalModelManagerUpkeep(LocalAIModelManager *manager);

    void restoreDownloads(std::function<void()> done) override;
    void retryInterruptedDownloads() override;
    [[nodiscard]] std::optional<QString> modelVersionForRequest() const override;

private:
    QPointer<LocalAIModelManager> m_manager;
};
