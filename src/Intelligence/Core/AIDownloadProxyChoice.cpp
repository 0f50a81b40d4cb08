#include "Intelligence/Core/AIDownloadProxyChoice.h"

#include "Intelligence/Models/DownloadProxyResolver.h"
#include "Platform/TypedDefaults.h"

AIDownloadProxyChoice::AIDownloadProxyChoice(const TypedDefaults *defaults, DownloadProxyResolver::Surroundings surroundings)
    : m_defaults(defaults), m_surroundings(std::move(surroundings))
{
}

std::optional<QNetworkProxy> AIDownloadProxyChoice::configuredProxy() const
{
    const QString mode = m_defaults->text(QStringLiteral("tindrel.modelDownloads.proxyMode")).valueOr(QString());
    if (mode != QLatin1String("direct") && mode != QLatin1String("custom"))
        return std::nullopt;
    // The direct and custom decisions read neither the environment nor any port.
    return DownloadProxyResolver::resolve(*m_defaults, QProcessEnvironment(), {}).proxy;
}

std::optional<QNetworkProxy> AIDownloadProxyChoice::downloadProxy() const
{
    return DownloadProxyResolver::resolve(*m_defaults, m_surroundings).proxy;
}
