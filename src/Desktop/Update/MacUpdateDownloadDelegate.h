#pragma once

#include "Desktop/Update/UpdaterDelegate.h"

#include <QtCore/QPointer>

class MacUpdateDownloadBridge;

/** Points the framework's archive download at the loopback bridge and ends the bridge's sessions. */
class MacUpdateDownloadDelegate : public UpdaterDelegate
{
public:
    static constexpr std::chrono::seconds routedTimeout{300};

    explicit MacUpdateDownloadDelegate(MacUpdateDownloadBridge *bridge);

    void willDownloadUpdate(const UpdateFeedItem &item, UpdateDownloadRequest &request) override;
    void didFinishUpdateCycle(UpdateCycleKind kind, const std::optional<QString> &error) override;
    void userDidCancelDownload() override;

private:
    QPointer<MacUpdateDownloadBridge> m_bridge;
};
