#include "Desktop/Update/UpdateFeed.h"

#include "Desktop/Update/UpdateVersion.h"

#include <QtCore/QXmlStreamReader>

namespace UpdateFeed {

Result<QList<UpdateFeedItem>> parse(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    QList<UpdateFeedItem> items;
    std::optional<UpdateFeedItem> item;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const auto name = reader.name();
            const bool ours = reader.namespaceUri() == namespaceUri;
            if (name == QLatin1String("item") && reader.namespaceUri().isEmpty()) {
                item = UpdateFeedItem{};
            } else if (item && ours && name == QLatin1String("version")) {
                item->version = reader.readElementText().trimmed();
            } else if (item && !ours && name == QLatin1String("title")) {
                item->title = reader.readElementText().trimmed();
            } else if (item && !ours && name == QLatin1String("description")) {
                item->releaseNotes = reader.readElementText().trimmed();
            } else if (item && !ours && name == QLatin1String("enclosure")) {
                const auto attributes = reader.attributes();
                const QUrl url(attributes.value(QLatin1String("url")).toString().trimmed(), QUrl::StrictMode);
                if (url.isValid() && !url.isRelative())
                    item->archiveUrl = url;
                item->contentLength = attributes.value(QLatin1String("length")).toULongLong();
                item->edSignature = QByteArray::fromBase64(attributes.value(namespaceUri, QLatin1String("edSignature")).toLatin1(),
                                                           QByteArray::AbortOnBase64DecodingErrors);
                if (item->edSignature.size() != 64)
                    item->edSignature.clear();
            }
        } else if (reader.isEndElement() && reader.name() == QLatin1String("item") && item) {
            if (!item->version.isEmpty())
                items.append(*item);
            item.reset();
        }
    }
    if (reader.hasError())
        return Failure{reader.errorString()};
    return items;
}

std::optional<UpdateFeedItem> newest(const QList<UpdateFeedItem> &items, const QString &currentVersion,
                                     const QString &skippedVersion)
{
    std::optional<UpdateFeedItem> best;
    for (const UpdateFeedItem &item : items) {
        if (UpdateVersion::compare(item.version, currentVersion) <= 0 || item.version == skippedVersion)
            continue;
        if (!best || UpdateVersion::compare(item.version, best->version) > 0)
            best = item;
    }
    return best;
}

} // namespace UpdateFeed
