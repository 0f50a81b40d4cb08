#pragma once

#include "Platform/Result.h"
#include "WritingProcess/WritingProcessStorage.h"

#include <QtGui/QImage>

/** Encoding and decoding of frame images: HEIC through libheif, JPEG as the fallback. */
namespace WritingFrameImage {

struct Written
{
    QString fileName;
    qint64 byteSize = 0;
};

/** Whether this build can write HEIC (libheif with an HEVC encoder). */
[[nodiscard]] bool canEncodeHeic();
/** HEIC at quality 0.78 (set `allowHeic` false to force the fallback), else JPEG at 0.82; the file is 0600. */
[[nodiscard]] Result<Written> writeImage(const QImage &image, const QUuid &projectID, const QUuid &frameID,
                                         Date capturedAt, const WritingProcessStorage &storage, bool allowHeic = true);
[[nodiscard]] Result<QByteArray> encodeHeic(const QImage &image, int quality);
/** The image in the file, scaled down to at most `maxPixelSize` on its longer side (0: full size); null when unreadable. */
[[nodiscard]] QImage load(const QString &path, int maxPixelSize = 0);

} // namespace WritingFrameImage
