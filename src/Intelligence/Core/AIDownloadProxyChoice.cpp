#include "Intelligence/Core/AIDownloadProxyChoice.h"

#include "Intelligence/Models/DownloadProxyResolver.h"
#include "Platform/TypedDefaults.h"

#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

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

QCoro::Task<std::optional<QNetworkProxy>> AIDownloadProxyChoice::downloadProxy() const
{
    const QString mode = m_defaults->text(QStringLiteral("tindrel.modelDownloads.proxyMode")).valueOr(QString());
    if (mode == QLatin1String("direct") || mode == QLatin1String("custom"))
        co_return configuredProxy();
    // The automatic decision may probe local ports: on a worker, which reads nothing but the
    // surroundings (the settings object stays on this thread). The future is named first: GCC 12
    // destroys a lambda temporary of a co_await operand twice.
    const auto decide = [surroundings = m_surroundings] { return DownloadProxyResolver::automatic(surroundings); };
    QFuture<ResolvedDownloadProxy> deciding = QtConcurrent::run(decide);
    const ResolvedDownloadProxy decided = co_await deciding;
    co_return decided.proxy;
}
