// Update archives: fetched with the ranged engine into Cache/<SHA-256 of version, size, address>.
#include "Intelligence/Models/LocalAIStorage.h"

#include "Intelligence/Models/DownloadMeter.h"
#include "Platform/AppPaths.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

using namespace Qt::StringLiterals;

bool LocalAIStorage::allowsUpdateArchive(const QUrl &url, qint64 size, const QString &releaseHost)
{
    return url.isValid() && url.scheme() == u"https"_s && !releaseHost.isEmpty() && url.host() == releaseHost
        && url.userName().isEmpty() && url.password().isEmpty() && url.port() == -1 && !url.hasQuery() && !url.hasFragment()
        && url.path().startsWith(u"/ovenbrisk/tindrel/releases/download/"_s) && !url.path().contains(u"/../"_s)
        && QFileInfo(url.path()).suffix() == u"zip"_s && size > 0 && size <= largestUpdateArchive;
}

bool LocalAIStorage::allowsUpdateArchive(const QUrl &url, qint64 size) const
{
    return allowsUpdateArchive(url, size, m_releaseHost);
}

QString LocalAIStorage::updateArchiveName(const QUrl &url, qint64 size, const QString &version)
{
    const QString text = version + u'\n' + QString::number(size) + u'\n' + url.toString(QUrl::FullyEncoded);
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

AIModelResult<QString> LocalAIStorage::updateArchiveStaging(const QUrl &url, qint64 size, const QString &version)
{
    auto cache = directory(u"Cache"_s);
    if (!cache)
        return cache;
    return checkedChild(*cache, updateArchiveName(url, size, version));
}

QCoro::Task<AIModelResult<QString>> LocalAIStorage::fetchUpdateArchive(QUrl url, qint64 size, QString version,
                                                                       LocalAIDownloadPolicy policy,
                                                                       std::shared_ptr<DownloadMeter> meter,
                                                                       Token cancellation)
{
    if (!allowsUpdateArchive(url, size))
        co_return Failure{AIModelError(LocalAIError::Case::invalidManifest)};
    if (auto ready = prepare(); !ready)
        co_return Failure{ready.error()};
    auto staging = updateArchiveStaging(url, size, version);
    if (!staging)
        co_return Failure{staging.error()};
    // Private like the model's staging folder.
    if (!AppPaths::ensureFolder(*staging))
        co_return Failure{AIModelError::fileSystem(QCoreApplication::translate("AIModelError", "Could not create the update folder."))};
    const LocalAIModelFile file{u"update.zip"_s, url, size, QString(), std::nullopt};
    auto target = checkedChild(*staging, file.path);
    if (!target)
        co_return Failure{target.error()};
    auto saved = prepareRanges(file, *target, *staging);
    if (!saved)
        co_return Failure{saved.error()};
    qint64 completed = 0;
    for (qint64 start : *saved)
        completed += rangeLength(file, start);
    if (meter)
        meter->setProgress(completed, size);
    auto free = freeSpace();
    if (!free)
        co_return Failure{free.error()};
    // The archive, its unpacked copy and a margin.
    if (*free < size + 2 * (size - completed) + freeSpaceMargin)
        co_return Failure{AIModelError(LocalAIError::Case::insufficientStorage)};
    std::function<void(qint64)> progress = [meter, size](qint64 done) {
        if (meter)
            meter->setProgress(done, size);
    };
    auto transfer = transferRanges(file, *target, *staging, *saved, policy.connections, policy.retries, meter, progress,
                                   cancellation);
    auto transferred = co_await transfer;
    if (!transferred)
        co_return Failure{transferred.error()};
    co_return *target;
}

AIModelStatus LocalAIStorage::removePartialUpdateArchive(const QUrl &url, qint64 size, const QString &version)
{
    if (!allowsUpdateArchive(url, size))
        return Failure{AIModelError(LocalAIError::Case::invalidManifest)};
    auto staging = updateArchiveStaging(url, size, version);
    if (!staging)
        return Failure{staging.error()};
    if (QFileInfo::exists(*staging) && !QDir(*staging).removeRecursively())
        return Failure{AIModelError::fileSystem(QCoreApplication::translate("AIModelError", "Could not remove the partial update."))};
    return {};
}

AIModelStatus LocalAIStorage::discardDeliveredUpdateArchive(const QString &file)
{
    const Failure unsafe{AIModelError(LocalAIError::Case::unsafeStorage)};
    const QFileInfo info(QDir::cleanPath(file));
    const QString folder = info.absolutePath();
    auto cache = directory(u"Cache"_s);
    if (!cache)
        return Failure{cache.error()};
    const QString name = QFileInfo(folder).fileName();
    if (info.fileName() != u"update.zip"_s || QFileInfo(folder).absolutePath() != *cache || name.size() != 64)
        return unsafe;
    auto checked = checkedChild(*cache, name);
    if (!checked)
        return Failure{checked.error()};
    if (*checked != folder)
        return unsafe;
    if (!QDir(folder).removeRecursively())
        return Failure{AIModelError::fileSystem(QCoreApplication::translate("AIModelError", "Could not remove the delivered update."))};
    return {};
}
