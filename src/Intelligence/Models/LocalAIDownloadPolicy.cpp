#include "Intelligence/Models/LocalAIDownloadPolicy.h"

#include "Platform/TypedDefaults.h"

#include <algorithm>

LocalAIDownloadPolicy LocalAIDownloadPolicy::configured(const TypedDefaults &defaults)
{
    const auto parallelKey = QStringLiteral("tindrel.modelDownloads.parallel");
    const auto connectionsKey = QStringLiteral("tindrel.modelDownloads.connections");
    const bool parallel = defaults.contains(parallelKey) ? defaults.boolean(parallelKey).valueOr(false) : true;
    const qint64 requested = defaults.contains(connectionsKey) ? defaults.integer(connectionsKey).valueOr(1) : 64;
    if (!parallel)
        return {1, 4};
    return {int(std::clamp<qint64>(requested, 1, connectionCeiling)), 4};
}
