#include "Desktop/Update/MacUpdateUserDriver.h"

#include "Desktop/Update/MacUpdateDownloadBridge.h"

MacUpdateUserDriver::MacUpdateUserDriver(MacUpdateDownloadBridge *bridge, QObject *parent)
    : UpdateUserDriver(parent)
    , m_bridge(bridge)
{
}

DownloadMonitor *MacUpdateUserDriver::monitor() const
{
    return m_bridge->monitor();
}

void MacUpdateUserDriver::showDownloadInitiated(std::function<void()> cancellation)
{
    closeTransfer();
    m_cancellation = std::move(cancellation);
    // Without a routed archive the framework downloads by itself; its byte reports feed the panel.
    if (!m_bridge->routedMeter()) {
        m_directMeter = std::make_shared<DownloadMeter>();
        m_directMeter->beginRequest();
        m_bridge->monitor()->start(m_directMeter);
    }
    m_panelOpen = true;
    Q_EMIT panelOpenChanged();
    Q_EMIT panelRaised();
}

void MacUpdateUserDriver::showDownloadDidReceiveExpectedContentLength(quint64 length)
{
    if (m_directMeter)
        m_directMeter->setProgress(m_directMeter->read().received, DownloadMeter::capped(length));
}

void MacUpdateUserDriver::showDownloadDidReceiveData(quint64 length)
{
    // While the bridge routes the archive these bytes are only the local hand-over.
    if (m_bridge->routedMeter() || !m_directMeter)
        return;
    m_directMeter->receive(DownloadMeter::capped(length));
    const auto reading = m_directMeter->read();
    m_directMeter->setProgress(reading.received, reading.total);
}

void MacUpdateUserDriver::showDownloadDidStartExtractingUpdate()
{
    closeTransfer();
    UpdateUserDriver::showDownloadDidStartExtractingUpdate();
}

void MacUpdateUserDriver::dismissUpdateInstallation()
{
    closeTransfer();
    UpdateUserDriver::dismissUpdateInstallation();
}

void MacUpdateUserDriver::showUpdateInFocus()
{
    if (m_panelOpen)
        Q_EMIT panelRaised();
    else
        UpdateUserDriver::showUpdateInFocus();
}

void MacUpdateUserDriver::cancelTransfer()
{
    const auto cancellation = m_cancellation;
    closeTransfer();
    if (cancellation)
        cancellation();
}

void MacUpdateUserDriver::closeTransfer()
{
    if (m_directMeter)
        m_bridge->monitor()->finish(m_directMeter);
    m_directMeter.reset();
    m_cancellation = {};
    if (m_panelOpen) {
        m_panelOpen = false;
        Q_EMIT panelOpenChanged();
    }
}

#include "moc_MacUpdateUserDriver.cpp"
