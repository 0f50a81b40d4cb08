#include "Intelligence/Core/AIDownloadProxyChoice.h"

#include "Intelligence/Models/DownloadProxyResolver.h"
#include "Platform/TypedDefaults.h"

AIDownloadProxyChoice::AIDownloadProxyChoice(const TypedDefaults *defaults) : m_defaults(defaults) {}

std::optional<QNetworkProxy> AIDownloadProxyChoice::configuredProxy() const
{
    const QString mode = m_defaults->text(QStringLiteral("tindrel.modelDownloads.proxyMode")).valueOr(QString());
    if (mode != QLatin1String("direct") && mode != QLatin1String("custom"))
        return std::nullopt;
    // The direct and custom decisions read neither the environment nor any port.
    return DownloadProxyResolver::resolve(*m_defaults, QProcessEnvironment(), {}).proxy;
}
