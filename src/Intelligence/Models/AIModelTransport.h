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

/** One range received whole: `length` bytes written into the output at the range's own offset. */
struct AIModelDownloadChunk
{
    qint64 length = 0;
};

using AIModelChunkResult = Result<AIModelDownloadChunk, AIModelError>;

/**
 * The storage's only way to the network: fetch the bytes [lower, upper) of a file and write them
 * into `output` (the file's staging copy, which already exists) at those same offsets, nowhere
 * else. The output is neither created nor truncated, and bytes of a range that fails stay there
 * unjournalled until a later request overwrites them. A replacement (one that serves ranges from
 * memory, say) can stand in for the live client.
 */
struct AIModelTransport
{
    using Download = std::function<QCoro::Task<AIModelChunkResult>(LocalAIModelFile file, qint64 lower, qint64 upper,
                                                                   QString output,
                                                                   std::shared_ptr<CancellationToken> cancellation)>;
    using ReportingDownload = std::function<QCoro::Task<AIModelChunkResult>(
        LocalAIModelFile file, qint64 lower, qint64 upper, QString output, std::shared_ptr<DownloadMeter> meter,
        std::shared_ptr<CancellationToken> cancellation)>;

    Download download;
    /** Drops every connection at once, so the next request starts afresh. */
    std::function<void()> resetConnections = [] {};
    /** Optional: the same as `download`, counting received bytes on a meter as they arrive. */
    ReportingDownload reportingDownload;

    /** `reportingDownload` with the meter when there is one, else `download` without it. */
    [[nodiscard]] QCoro::Task<AIModelChunkResult> transfer(const LocalAIModelFile &file, qint64 lower, qint64 upper,
                                                           const QString &output, std::shared_ptr<DownloadMeter> meter,
                                                           std::shared_ptr<CancellationToken> cancellation) const
    {
        if (reportingDownload)
            return reportingDownload(file, lower, upper, output, std::move(meter), std::move(cancellation));
        return download(file, lower, upper, output, std::move(cancellation));
    }
};
