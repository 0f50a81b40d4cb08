#include "Desktop/Update/ui/MacUpdateTransferState.h"

#include "Theme/TindrelBilingualText.h"

#include <QtCore/QLocale>

using TindrelBilingualText::pick;

void MacUpdateTransferState::setMonitor(DownloadMonitor *monitor)
{
    if (m_monitor == monitor)
        return;
    if (m_monitor)
        m_monitor->disconnect(this);
    m_monitor = monitor;
    if (monitor) {
        connect(monitor, &DownloadMonitor::readingChanged, this, &MacUpdateTransferState::changed);
        connect(monitor, &DownloadMonitor::speedChanged, this, &MacUpdateTransferState::changed);
        connect(monitor, &DownloadMonitor::runningChanged, this, &MacUpdateTransferState::changed);
    }
    Q_EMIT monitorChanged();
    Q_EMIT changed();
}

bool MacUpdateTransferState::indeterminate() const
{
    return !m_monitor || m_monitor->total() < 1;
}

double MacUpdateTransferState::fraction() const
{
    if (indeterminate())
        return 0;
    return double(std::min(m_monitor->completed(), m_monitor->total())) / double(m_monitor->total());
}

QString MacUpdateTransferState::fileSize(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes, bytes < 1000 ? 0 : 1, QLocale::DataSizeSIFormat);
}

QString MacUpdateTransferState::byteText() const
{
    if (indeterminate())
        return {};
    return fileSize(m_monitor->completed()) + QStringLiteral(" / ") + fileSize(m_monitor->total());
}

QString MacUpdateTransferState::speedText() const
{
    return fileSize(m_monitor ? m_monitor->bytesPerSecond() : 0) + QStringLiteral("/s");
}

QString MacUpdateTransferState::remainingText() const
{
    const double seconds = m_monitor ? m_monitor->estimatedRemainingSecondsOrNegative() : -1;
    if (seconds < 0)
        return {};
    const qint64 whole = qint64(std::ceil(seconds));
    if (whole >= 3600)
        return QStringLiteral("%1:%2:%3").arg(whole / 3600).arg(whole / 60 % 60, 2, 10, QLatin1Char('0')).arg(whole % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QString MacUpdateTransferState::requestsText() const
{
    return m_monitor ? QStringLiteral("%1/%2").arg(m_monitor->activeRequests()).arg(m_monitor->parallelLimit()) : QString();
}

QString MacUpdateTransferState::panelTitle()
{
    return pick(QStringLiteral("Software Update"), QStringLiteral("软件更新"));
}

QString MacUpdateTransferState::heading()
{
    return pick(QStringLiteral("Downloading Tindrel"), QStringLiteral("正在下载 Tindrel"));
}

QString MacUpdateTransferState::confirmationTitle()
{
    return pick(QStringLiteral("Cancel the update download?"), QStringLiteral("取消更新下载？"));
}

QString MacUpdateTransferState::confirmationMessage()
{
    return pick(QStringLiteral("The downloaded update files will be removed. Your installed app and data will stay unchanged."),
                QStringLiteral("将删除本次已下载的更新文件，不影响已安装的应用和本机数据。"));
}

QString MacUpdateTransferState::cancelDownloadText()
{
    return pick(QStringLiteral("Cancel Download"), QStringLiteral("取消下载"));
}

QString MacUpdateTransferState::keepDownloadingText()
{
    return pick(QStringLiteral("Keep Downloading"), QStringLiteral("继续下载"));
}

#include "moc_MacUpdateTransferState.cpp"
