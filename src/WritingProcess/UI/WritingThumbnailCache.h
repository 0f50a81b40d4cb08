#pragma once

#include <QtCore/QCache>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QThreadPool>
#include <QtGui/QImage>

#include <atomic>
#include <functional>

/**
 * The frame pictures of the writing-process page: thumbnails decoded on demand off the main
 * thread and the most recent 400 kept in memory, and full-size images read for the lightbox and
 * never kept. A file that cannot be read is not remembered, so the next request tries again.
 * The image providers call it from Qt Quick's loader threads, hence the lock around the cache.
 */
class WritingThumbnailCache : public QObject
{
    Q_OBJECT

public:
    static constexpr int countLimit = 400;
    static constexpr int cardPixelSize = 560;

    explicit WritingThumbnailCache(QObject *parent = nullptr);
    ~WritingThumbnailCache() override;

    using Done = std::function<void(QImage)>;
    /** `done` runs on a worker thread (or at once on a hit) with the thumbnail, or a null image. */
    void thumbnail(const QString &path, int maxPixelSize, Done done);
    /** The whole picture; `done` runs on a worker thread. */
    void fullImage(const QString &path, Done done);

    [[nodiscard]] static QString key(const QString &path, int maxPixelSize);
    [[nodiscard]] bool contains(const QString &path, int maxPixelSize) const;
    [[nodiscard]] int cachedCount() const;
    /** Decodes run so far, thumbnails and full images; the scrolling tests and the benchmark count them. */
    [[nodiscard]] int decodeCount() const { return m_decodes.load(); }
    /** Blocks until every started decode has finished (tests, shutdown). */
    void waitForIdle();

private:
    mutable QMutex m_mutex;
    QCache<QString, QImage> m_cache;
    QThreadPool m_thumbnails;
    QThreadPool m_full;
    std::atomic_int m_decodes = 0;
};
