#pragma once

#include "Platform/Result.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

/** One release of the update feed. */
struct UpdateFeedItem
{
    QString version;
    QString title;
    /** Plain text; never shown as markup. */
    QString releaseNotes;
    std::optional<QUrl> archiveUrl;
    quint64 contentLength = 0;
    /** The archive's detached Ed25519 signature, 64 raw bytes; empty when the feed carries none. */
    QByteArray edSignature;
};

/**
 * The appcast: an RSS 2.0 channel whose items name a version and an enclosure with the
 * archive's address, length and signature, in the "https://quelmarsh.com/xml/tindrel-update" namespace:
 *
 *     <item><title>…</title><description>…</description><tindrel:version>2.4.0</tindrel:version>
 *       <enclosure url="https://…/Tindrel-2.4.0.zip" length="123" type="application/zip"
 *                  tindrel:edSignature="<base64>"/></item>
 */
namespace UpdateFeed {

inline const QString namespaceUri = QStringLiteral("https://quelmarsh.com/xml/tindrel-update");

[[nodiscard]] Result<QList<UpdateFeedItem>> parse(const QByteArray &xml);
/** The newest item above `currentVersion` (and not `skippedVersion`), if any. */
[[nodiscard]] std::optional<UpdateFeedItem> newest(const QList<UpdateFeedItem> &items, const QString &currentVersion,
                                                   const QString &skippedVersion = {});

} // namespace UpdateFeed
