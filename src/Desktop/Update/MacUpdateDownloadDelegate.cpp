#include "Desktop/Update/MacUpdateDownloadDelegate.h"

#include "Desktop/Update/MacUpdateDownloadBridge.h"

MacUpdateDownloadDelegate::MacUpdateDownloadDelegate(MacUpdateDownloadBridge *bridge)
    : m_bridge(bridge)
{
}

void MacUpdateDownloadDelegate::willDownloadUpdate(const UpdateFeedItem &item, UpdateDownloadRequest &request)
{
    if (!item.archiveUrl || request.url != *item.archiveUrl || !m_bridge)
        return;
    const auto route = m_bridge->route(*item.archiveUrl, item.contentLength, item.version);
    if (!route)
        return;
    request.url = *route;
    request.timeout = routedTimeout;
    // The bridge answers only once the archive is complete; its meter moving keeps the request alive.
    request.progressProbe = [bridge = m_bridge] {
        const auto meter = bridge ? bridge->routedMeter() : nullptr;
        if (!meter)
            return qint64(-1);
        const auto reading = meter->read();
        return reading.received + reading.completed;
    };
}

void MacUpdateDownloadDelegate::didFinishUpdateCycle(UpdateCycleKind, const std::optional<QString> &)
{
    if (m_bridge)
        m_bridge->cancelSession();
}

void MacUpdateDownloadDelegate::userDidCancelDownload()
{
    if (m_bridge)
        m_bridge->cancelDownloadAndDiscard();
}
