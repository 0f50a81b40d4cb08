#include "WritingProcess/UI/WritingFrameImageProvider.h"

#include "WritingProcess/UI/WritingThumbnailCache.h"

#include <QtCore/QUrl>
#include <QtQuick/QQuickTextureFactory>

namespace {

// Lives until it has told the loader it is done, which it always does, also after a cancel.
class FrameImageResponse : public QQuickImageResponse
{
public:
    void deliver(QImage image)
    {
        m_image = std::move(image);
        // Queued: a cache hit answers before the loader has connected to the response.
        QMetaObject::invokeMethod(this, [this] { Q_EMIT finished(); }, Qt::QueuedConnection);
    }
    QQuickTextureFactory *textureFactory() const override
    {
        return m_image.isNull() ? nullptr : QQuickTextureFactory::textureFactoryForImage(m_image);
    }
    QString errorString() const override { return m_image.isNull() ? QStringLiteral("unreadable frame") : QString(); }

private:
    QImage m_image;
};

} // namespace

QString WritingFrameImageProvider::source(Kind kind, const QString &path)
{
    return QStringLiteral("image://%1/%2")
        .arg(QLatin1String(kind == Kind::thumbnail ? thumbnailId : fullId),
             QString::fromLatin1(QUrl::toPercentEncoding(path)));
}

QQuickImageResponse *WritingFrameImageProvider::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    auto *response = new FrameImageResponse;
    const QString path = QUrl::fromPercentEncoding(id.toLatin1());
    auto done = [response](QImage image) { response->deliver(std::move(image)); };
    if (m_kind == Kind::full) {
        m_cache->fullImage(path, done);
    } else {
        const int side = std::max(requestedSize.width(), requestedSize.height());
        m_cache->thumbnail(path, side > 0 ? side : WritingThumbnailCache::cardPixelSize, done);
    }
    return response;
}
