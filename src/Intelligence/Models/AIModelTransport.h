#pragma once

#include "Intelligence/Models/AIModelError.h"
#include "Intelligence/Models/LocalAIModelFile.h"
#include "Platform/Result.h"

#include <QCoro/QCoroTask>

#include <QtCore/QString>

#include <functional>
#include <memory>

class CancellationToken;
class DownloadMeter;

/**
 * A file holding exactly the bytes of one range, in the chunk folder the request named; its
 * receiver owns the file and deletes it.
 */
struct AIModelDownloadChunk
{
    QString temporaryURL;
    qint64 length = 0;
};

using AIModelChunkResult = Result<AIModelDownloadChunk, AIModelError>;

/**
 * The storage's only way to the network: fetch the bytes [lower, upper) of a file into a chunk
 * file inside `chunkFolder` (the model's own private staging folder, whose volume the free-space
 * check measures). A replacement (one that serves ranges from memory, say) can stand in for the
 * live client.
 */
struct AIModelTransport
{
    using Download = std::function<QCoro::Task<AIModelChunkResult>(LocalAIModelFile file, qint64 lower, qint64 upper,
                                                                   QString chunkFolder,
                                                                   std::shared_ptr<CancellationToken> cancellation)>;
    using ReportingDownload = std::function<QCoro::Task<AIModelChunkResult>(
        LocalAIModelFile file, qint64 lower, qint64 upper, QString chunkFolder, std::shared_ptr<DownloadMeter> meter,
        std::shared_ptr<CancellationToken> cancellation)>;

    Download download;
    /** Drops every connection at once, so the next request starts afresh. */
    std::function<void()> resetConnections = [] {};
    /** Optional: the same as `download`, counting received bytes on a meter as they arrive. */
    ReportingDownload reportingDownload;

    /** `reportingDownload` with the meter when there is one, else `download` without it. */
    [[nodiscard]] QCoro::Task<AIModelChunkResult> transfer(const LocalAIModelFile &file, qint64 lower, qint64 upper,
                                                           const QString &chunkFolder, std::shared_ptr<DownloadMeter> meter,
                                                           std::shared_ptr<CancellationToken> cancellation) const
    {
        if (reportingDownload)
            return reportingDownload(file, lower, upper, chunkFolder, std::move(meter), std::move(cancellation));
        return download(file, lower, upper, chunkFolder, std::move(cancellation));
    }
};
