#include "DownloadActivityState.h"

#include "Intelligence/Models/LocalAIError.h"

#include <QtCore/QLocale>
#include <QtCore/QPointF>

#include <cmath>

using namespace Qt::StringLiterals;

void DownloadActivityState::setMonitor(DownloadMonitor *monitor)
{
    if (m_monitor == monitor)
        return;
    if (m_monitor)
        m_monitor->disconnect(this);
    m_monitor = monitor;
    if (monitor) {
        connect(monitor, &DownloadMonitor::readingChanged, this, &DownloadActivityState::changed);
        connect(monitor, &DownloadMonitor::speedChanged, this, &DownloadActivityState::changed);
        connect(monitor, &DownloadMonitor::runningChanged, this, &DownloadActivityState::changed);
    }
    Q_EMIT setupChanged();
    Q_EMIT changed();
}

QString DownloadActivityState::speed(qint64 bytesPerSecond)
{
    return QLocale().formattedDataSize(bytesPerSecond, 1, QLocale::DataSizeSIFormat) + u"/s"_s;
}

std::optional<QString> DownloadActivityState::etaText(std::optional<double> seconds, bool running)
{
    if (!running)
        return std::nullopt;
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0)
        return localModelText(u"Estimating\u2026"_s, u"计算剩余时间\u2026"_s);
    const qint64 s = qint64(std::ceil(*seconds));
    if (s <= 1)
        return localModelText(u"Almost done"_s, u"即将完成"_s);
    if (s >= 3600)
        return localModelText(u"~%1h %2m left"_s.arg(s / 3600).arg((s % 3600) / 60),
                              u"剩余约 %1 小时 %2 分"_s.arg(s / 3600).arg((s % 3600) / 60));
    if (s < 60)
        return localModelText(u"~%1s left"_s.arg(s), u"剩余约 %1 秒"_s.arg(s));
    return localModelText(u"~%1m %2s left"_s.arg(s / 60).arg(s % 60), u"剩余约 %1 分 %2 秒"_s.arg(s / 60).arg(s % 60));
}

QString DownloadActivityState::title() const
{
    return localModelText(u"Download Activity"_s, u"下载活动"_s);
}

QString DownloadActivityState::speedText() const
{
    return speed(m_monitor ? m_monitor->bytesPerSecond() : 0);
}

QString DownloadActivityState::speedAccessibleText() const
{
    return localModelText(u"Download Speed"_s, u"下载速度"_s) + u": "_s + speedText();
}

bool DownloadActivityState::etaVisible() const
{
    return m_monitor && etaText(m_monitor->estimatedRemainingSeconds(), m_monitor->running()).has_value();
}

QString DownloadActivityState::etaTextNow() const
{
    return m_monitor ? etaText(m_monitor->estimatedRemainingSeconds(), m_monitor->running()).value_or(QString()) : QString();
}

QString DownloadActivityState::etaAccessibleText() const
{
    return localModelText(u"Estimated Time Remaining"_s, u"预计剩余时间"_s) + u": "_s + etaTextNow();
}

QString DownloadActivityState::requestsText() const
{
    const auto reading = m_monitor ? m_monitor->reading() : DownloadMeter::Reading{};
    return tr("%1 / %2").arg(reading.activeRequests).arg(reading.parallelLimit);
}

QString DownloadActivityState::requestsHelp() const
{
    return localModelText(u"Active range requests / parallel limit"_s, u"活跃下载请求／并发上限"_s);
}

QString DownloadActivityState::requestsAccessibleText() const
{
    return localModelText(u"Active download requests / parallel limit"_s, u"活跃下载请求／并发上限"_s) + u": "_s + requestsText();
}

QVariantList DownloadActivityState::chartPoints() const
{
    QVariantList points;
    if (!m_monitor)
        return points;
    const auto &samples = m_monitor->samples();
    const double latest = samples.isEmpty() ? 0 : samples.last().time;
    for (const auto &sample : samples)
        points.append(QPointF(sample.time - latest, double(sample.bytesPerSecond) / 1'000'000));
    return points;
}

double DownloadActivityState::chartMaximum() const
{
    double top = 0;
    if (m_monitor)
        for (const auto &sample : m_monitor->samples())
            top = std::max(top, double(sample.bytesPerSecond) / 1'000'000);
    // A rounded ceiling with some headroom, so the line never touches the top.
    if (top <= 0)
        return 1;
    const double step = std::pow(10, std::floor(std::log10(top)));
    return std::ceil(top * 1.1 / step) * step;
}

bool DownloadActivityState::waitingVisible() const
{
    return !m_monitor || m_monitor->samples().size() <= 1;
}

QString DownloadActivityState::waitingText() const
{
    return localModelText(u"Waiting for samples"_s, u"等待速度采样"_s);
}

QStringList DownloadActivityState::axisLabels() const
{
    return {tr("%1 s").arg(-120), tr("%1 s").arg(-60), localModelText(u"now"_s, u"现在"_s)};
}

QString DownloadActivityState::axisTitle() const
{
    return tr("MB/s");
}

QString DownloadActivityState::chartAccessibleText() const
{
    return localModelText(u"Download speed over the last two minutes"_s, u"最近两分钟的下载速度"_s);
}

#include "moc_DownloadActivityState.cpp"
