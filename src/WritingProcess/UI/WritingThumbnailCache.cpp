#include "WritingProcess/UI/WritingThumbnailCache.h"

#include "WritingProcess/WritingFrameImage.h"

#include <QtCore/QMutexLocker>

WritingThumbnailCache::WritingThumbnailCache(QObject *parent) : QObject(parent), m_cache(countLimit)
{
    // Two decoders keep a scrolled grid filling without taking the cores the recorder's capture needs.
    m_thumbnails.setMaxThreadCount(2);
    m_thumbnails.setThreadPriority(QThread::LowPriority);
    m_full.setMaxThreadCount(1);
}

WritingThumbnailCache::~WritingThumbnailCache() { waitForIdle(); }

QString WritingThumbnailCache::key(const QString &path, int maxPixelSize)
{
    return path + QLatin1Char('#') + QString::number(maxPixelSize);
}

bool WritingThumbnailCache::contains(const QString &path, int maxPixelSize) const
{
    QMutexLocker lock(&m_mutex);
    return m_cache.contains(key(path, maxPixelSize));
}

int WritingThumbnailCache::cachedCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_cache.count());
}

void WritingThumbnailCache::thumbnail(const QString &path, int maxPixelSize, Done done)
{
    const QString cacheKey = key(path, maxPixelSize);
    {
        QMutexLocker lock(&m_mutex);
        if (const QImage *hit = m_cache.object(cacheKey)) {
            const QImage image = *hit;
            lock.unlock();
            done(image);
            return;
        }
    }
    m_thumbnails.start([this, path, maxPixelSize, cacheKey, done = std::move(done)] {
        ++m_decodes;
        QImage image = WritingFrameImage::load(path, maxPixelSize);
        if (!image.isNull()) {
            QMutexLocker lock(&m_mutex);
            m_cache.insert(cacheKey, new QImage(image));
        }
        done(std::move(image));
    });
}

void WritingThumbnailCache::fullImage(const QString &path, Done done)
{
    m_full.start([this, path, done = std::move(done)] {
        ++m_decodes;
        done(WritingFrameImage::load(path, 0));
    });
}

void WritingThumbnailCache::waitForIdle()
{
    m_thumbnails.waitForDone();
    m_full.waitForDone();
}

#include "moc_WritingThumbnailCache.cpp"
