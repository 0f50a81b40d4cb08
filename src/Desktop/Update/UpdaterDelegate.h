#pragma once

#include "Desktop/Update/UpdateFeed.h"

#include <QtCore/QUrl>

#include <chrono>
#include <functional>
#include <optional>

/** The archive download the updater is about to make; a delegate may point it elsewhere. */
struct UpdateDownloadRequest
{
    QUrl url;
    /** Without a sign of progress for this long, the download is given up. */
    std::chrono::seconds timeout{60};
    /**
     * A count that grows while the archive is on its way somewhere the updater cannot see (the
     * bridge's own download); any change counts as progress. Empty: only received bytes count.
     */
    std::function<qint64()> progressProbe;
};

enum class UpdateCycleKind { userInitiated, automatic };

/** The updater's hooks into the application. */
class UpdaterDelegate
{
public:
    virtual ~UpdaterDelegate() = default;

    /** Before the archive download: may rewrite the request. */
    virtual void willDownloadUpdate(const UpdateFeedItem &item, UpdateDownloadRequest &request) = 0;
    /** At the end of every update cycle, whatever its outcome. */
    virtual void didFinishUpdateCycle(UpdateCycleKind kind, const std::optional<QString> &error) = 0;
    /** The student cancelled the archive download. */
    virtual void userDidCancelDownload() = 0;
};
