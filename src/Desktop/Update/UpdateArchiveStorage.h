#pragma once

#include "Intelligence/Models/DownloadMeter.h"
#include "Intelligence/Models/DownloadProxyResolver.h"
#include "Intelligence/Models/LocalAIDownloadPolicy.h"
#include "Desktop/Update/UpdateArchiveError.h"
#include "Desktop/Update/UpdateEndpoints.h"
#include "Platform/Result.h"

#include <QCoro/QCoroTask>

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <memory>
#include <optional>

class CancellationToken;

/**
 * The staging tree of update archives ("Updates"/"Cache"/<64 hex digits>/"update.zip"): checks
 * an announced archive against the release origin, fetches it resumably with ranged requests,
 * and removes it after delivery or cancellation.
 */
class UpdateArchiveStorage
{
public:
    static constexpr qint64 largestArchive = 838'860'800; // 800 MiB
    static constexpr qint64 freeSpaceReserve = 33'554'432; // 32 MiB

    using AvailableBytes = std::function<std::optional<qint64>(const QString &folder)>;
    using ProxyDecision = std::function<ResolvedDownloadProxy()>;

    /** `availableBytes` empty: the volume's own reading; `proxy` empty: no proxy. */
    UpdateArchiveStorage(QString root, UpdateEndpoints endpoints, ProxyDecision proxy = {}, AvailableBytes availableBytes = {});

    [[nodiscard]] QString root() const { return m_root; }
    [[nodiscard]] QString cacheFolder() const;

    /** https on the release origin, no credentials, query or fragment, a release path ending ".zip", 1 byte to 800 MiB. */
    [[nodiscard]] static bool allowsUpdateArchive(const UpdateEndpoints &endpoints, const QUrl &url, qint64 size);
    [[nodiscard]] bool allowsUpdateArchive(const QUrl &url, qint64 size) const;

    /** SHA-256 of "version\nsize\nurl", 64 lower-case hexadecimal digits. */
    [[nodiscard]] static QString stagingName(const QUrl &url, qint64 size, const QString &version);
    /** size + 2 × what is still missing + 32 MiB: the archive, its extraction and a reserve. */
    [[nodiscard]] static qint64 requiredFreeSpace(qint64 size, qint64 present);

    /** The staged archive's path once all `size` bytes are present. */
    QCoro::Task<Result<QString, UpdateArchiveError>> fetchUpdateArchive(QUrl url, qint64 size, QString version,
                                                                        LocalAIDownloadPolicy policy,
                                                                        std::shared_ptr<DownloadMeter> meter,
                                                                        std::shared_ptr<CancellationToken> cancellation);
    [[nodiscard]] Result<void, UpdateArchiveError> removePartialUpdateArchive(const QUrl &url, qint64 size, const QString &version);
    /** Removes the folder of a delivered archive; only Cache/<64 characters>/"update.zip" of this root. */
    [[nodiscard]] Result<void, UpdateArchiveError> discardDeliveredUpdateArchive(const QString &file);

private:
    [[nodiscard]] std::optional<QString> stagingFolder(const QUrl &url, qint64 size, const QString &version) const;

    QString m_root;
    UpdateEndpoints m_endpoints;
    ProxyDecision m_proxy;
    AvailableBytes m_availableBytes;
};
