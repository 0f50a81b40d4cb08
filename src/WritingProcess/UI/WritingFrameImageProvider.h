#pragma once

#include <QtQuick/QQuickAsyncImageProvider>

class WritingThumbnailCache;

/**
 * "image://writingthumb/<path>" and "image://writingframe/<path>": the frame pictures for Qt Quick,
 * through the page's one cache; the path is percent-encoded so that it survives as a URL.
 */
class WritingFrameImageProvider : public QQuickAsyncImageProvider
{
public:
    enum class Kind { thumbnail, full };
    WritingFrameImageProvider(WritingThumbnailCache *cache, Kind kind) : m_cache(cache), m_kind(kind) {}

    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

    static constexpr const char *thumbnailId = "writingthumb";
    static constexpr const char *fullId = "writingframe";
    /** The source URL of a frame file for one of the two providers. */
    [[nodiscard]] static QString source(Kind kind, const QString &path);

private:
    WritingThumbnailCache *m_cache;
    Kind m_kind;
};
