#pragma once

class TypedDefaults;

/** Parallel connections and retries of one ranged download, read from the download settings. */
struct LocalAIDownloadPolicy
{
    int connections = 1;
    int retries = 0;

    static constexpr int connectionCeiling = 64;

    /** "tindrel.modelDownloads.parallel" (true when absent) and ".connections" (64 when absent). */
    [[nodiscard]] static LocalAIDownloadPolicy configured(const TypedDefaults &defaults);
};
