#include "Desktop/Update/DownloadSettings.h"

#include "Intelligence/Models/DownloadProxyResolver.h"
#include "Intelligence/Models/LocalAIDownloadPolicy.h"
#include "Platform/TypedDefaults.h"

#include <algorithm>

namespace {

const QString parallelKey = QStringLiteral("tindrel.modelDownloads.parallel");
const QString connectionsKey = QStringLiteral("tindrel.modelDownloads.connections");
const QString proxyModeKey = QStringLiteral("tindrel.modelDownloads.proxyMode");
const QString customProxyKey = QStringLiteral("tindrel.modelDownloads.customProxyURL");

} // namespace

DownloadSettings::DownloadSettings(std::shared_ptr<TypedDefaults> defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(std::move(defaults))
{
}

bool DownloadSettings::parallelDownloads() const
{
    return m_defaults->boolean(parallelKey).valueOr(true);
}

void DownloadSettings::setParallelDownloads(bool parallel)
{
    if (m_defaults->contains(parallelKey) && parallel == parallelDownloads())
        return;
    m_defaults->setBoolean(parallelKey, parallel);
    Q_EMIT changed();
}

int DownloadSettings::connections() const
{
    return int(std::clamp<qint64>(m_defaults->integer(connectionsKey).valueOr(64), 1, LocalAIDownloadPolicy::connectionCeiling));
}

void DownloadSettings::setConnections(int connections)
{
    const int bounded = std::clamp(connections, 1, LocalAIDownloadPolicy::connectionCeiling);
    if (m_defaults->contains(connectionsKey) && bounded == this->connections())
        return;
    m_defaults->setInteger(connectionsKey, bounded);
    Q_EMIT changed();
}

QString DownloadSettings::proxyMode() const
{
    return m_defaults->text(proxyModeKey).valueOr(QStringLiteral("automatic"));
}

void DownloadSettings::setProxyMode(const QString &mode)
{
    if (m_defaults->contains(proxyModeKey) && mode == proxyMode())
        return;
    m_defaults->setText(proxyModeKey, mode);
    Q_EMIT changed();
}

QString DownloadSettings::customProxyURL() const
{
    return m_defaults->text(customProxyKey).valueOr({});
}

bool DownloadSettings::setCustomProxyURL(const QString &text)
{
    if (DownloadProxyResolver::carriesCredentials(text))
        return false;
    if (m_defaults->contains(customProxyKey) && text == customProxyURL())
        return true;
    m_defaults->setText(customProxyKey, text);
    Q_EMIT changed();
    return true;
}

#include "moc_DownloadSettings.cpp"
