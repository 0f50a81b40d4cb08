#include "Desktop/Update/UpdateArchiveStorage.h"

#include "Intelligence/Models/CancellationToken.h"
#include "Desktop/Update/RangedArchiveTransfer.h"
#include "Platform/AppPaths.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QStorageInfo>
#include <QtNetwork/QNetworkAccessManager>

UpdateArchiveStorage::UpdateArchiveStorage(QString root, UpdateEndpoints endpoints, ProxyDecision proxy,
                                           AvailableBytes availableBytes)
    : m_root(QDir::cleanPath(std::move(root)))
    , m_endpoints(std::move(endpoints))
    , m_proxy(std::move(proxy))
    , m_availableBytes(std::move(availableBytes))
{
}

QString UpdateArchiveStorage::cacheFolder() const
{
    return m_root + QStringLiteral("/Cache");
}

bool UpdateArchiveStorage::allowsUpdateArchive(const UpdateEndpoints &endpoints, const QUrl &url, qint64 size)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !endpoints.releaseHost.isEmpty()
        && url.host() == endpoints.releaseHost && url.userInfo().isEmpty() && url.port() == endpoints.releasePort
        && !url.hasQuery() && !url.hasFragment() && url.path().startsWith(endpoints.releasePathPrefix)
        && !url.path().contains(QLatin1String("/../")) && QFileInfo(url.path()).suffix() == QLatin1String("zip")
        && size > 0 && size <= largestArchive;
}

bool UpdateArchiveStorage::allowsUpdateArchive(const QUrl &url, qint64 size) const
{
    return allowsUpdateArchive(m_endpoints, url, size);
}

QString UpdateArchiveStorage::stagingName(const QUrl &url, qint64 size, const QString &version)
{
    const QString text = version + QLatin1Char('\n') + QString::number(size) + QLatin1Char('\n')
        + url.toString(QUrl::FullyEncoded);
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

qint64 UpdateArchiveStorage::requiredFreeSpace(qint64 size, qint64 present)
{
    return size + 2 * (size - present) + freeSpaceReserve;
}

std::optional<QString> UpdateArchiveStorage::stagingFolder(const QUrl &url, qint64 size, const QString &version) const
{
    const QString folder = cacheFolder() + QLatin1Char('/') + stagingName(url, size, version);
    // The tree must be real folders all the way down, so a planted link cannot redirect writes.
    for (const QString &path : {m_root, cacheFolder(), folder})
        if (QFileInfo(path).isSymLink())
            return std::nullopt;
    return folder;
}

QCoro::Task<Result<QString, UpdateArchiveError>> UpdateArchiveStorage::fetchUpdateArchive(
    QUrl url, qint64 size, QString version, LocalAIDownloadPolicy policy, std::shared_ptr<DownloadMeter> meter,
    std::shared_ptr<CancellationToken> cancellation)
{
    if (!allowsUpdateArchive(url, size))
        co_return Failure{UpdateArchiveError::invalidManifest};
    const auto folder = stagingFolder(url, size, version);
    if (!folder)
        co_return Failure{UpdateArchiveError::unsafeStorage};
    if (!AppPaths::ensureFolder(*folder))
        co_return Failure{UpdateArchiveError::fileSystem};
    const QString target = *folder + QStringLiteral("/update.zip");
    const QString journal = *folder + QStringLiteral("/.ranges-update.zip.json");

    const qint64 present = RangedArchiveTransfer::bytesPresent(RangedArchiveTransfer::savedChunks(journal, target, size), size);
    if (meter)
        meter->setProgress(present, size);
    const std::optional<qint64> available = m_availableBytes ? m_availableBytes(m_root)
                                                             : std::optional<qint64>(QStorageInfo(m_root).bytesAvailable());
    if (available.value_or(0) < requiredFreeSpace(size, present))
        co_return Failure{UpdateArchiveError::insufficientStorage};

    // The proxy decision may probe local ports, so it is taken off the main thread.
    ResolvedDownloadProxy proxy{QNetworkProxy(QNetworkProxy::NoProxy), QStringLiteral("direct")};
    if (m_proxy)
        proxy = co_await QtConcurrent::run(m_proxy);
    if (cancellation && cancellation->isCancelled())
        co_return Failure{UpdateArchiveError::cancelled};

    QNetworkAccessManager network;
    DownloadProxyResolver::route(network, proxy.proxy);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!m_endpoints.extraCertificateAuthorities.isEmpty())
        tls.addCaCertificates(m_endpoints.extraCertificateAuthorities);
    RangedArchiveTransfer transfer(&network, {url, size, target, journal, policy.connections, policy.retries, tls, meter});
    QMetaObject::Connection stop;
    if (cancellation)
        stop = QObject::connect(cancellation.get(), &CancellationToken::cancelled, &transfer, &RangedArchiveTransfer::cancel);
    transfer.start();
    if (!transfer.isFinished())
        co_await qCoro(&transfer, &RangedArchiveTransfer::finished);
    QObject::disconnect(stop);
    if (auto error = transfer.error())
        co_return Failure{*error};
    co_return target;
}

Result<void, UpdateArchiveError> UpdateArchiveStorage::removePartialUpdateArchive(const QUrl &url, qint64 size,
                                                                                   const QString &version)
{
    if (!allowsUpdateArchive(url, size))
        return Failure{UpdateArchiveError::invalidManifest};
    const auto folder = stagingFolder(url, size, version);
    if (!folder)
        return Failure{UpdateArchiveError::unsafeStorage};
    QDir dir(*folder);
    if (dir.exists() && !dir.removeRecursively())
        return Failure{UpdateArchiveError::fileSystem};
    return {};
}

Result<void, UpdateArchiveError> UpdateArchiveStorage::discardDeliveredUpdateArchive(const QString &file)
{
    const QFileInfo info(file);
    const QString folder = info.absolutePath();
    const QString name = QFileInfo(folder).fileName();
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    if (info.fileName() != QLatin1String("update.zip") || QFileInfo(folder).absolutePath() != QFileInfo(cacheFolder()).absoluteFilePath()
        || name.size() != 64 || !hex.match(name).hasMatch() || QFileInfo(folder).isSymLink() || QFileInfo(cacheFolder()).isSymLink())
        return Failure{UpdateArchiveError::unsafeStorage};
    if (!QDir(folder).removeRecursively())
        return Failure{UpdateArchiveError::fileSystem};
    return {};
}
