#pragma once

#include "Platform/Result.h"
#include "WritingProcess/WritingExportOptions.h"
#include "WritingProcess/WritingProcessStorage.h"

#include <QtCore/QRectF>
#include <QtGui/QImage>

#include <atomic>
#include <functional>

class QPainter;

/**
 * The two exports of a writing project: the HEVC time-lapse (MP4 through libavformat and libx265)
 * and the A4 storyboard (PDF through QPdfWriter, or PNG). Both run on the caller's thread, which
 * is never the main one; each writes to a temporary file and renames it into place only on
 * success, so a failed export never leaves a truncated file under the chosen name.
 */
namespace WritingProcessExporter {

using Progress = std::function<void(double)>;

[[nodiscard]] Result<WritingVideoExportResult, WritingProcessExportError>
exportHEVCVideo(const WritingProject &project, const QList<WritingFrame> &frames, const WritingProcessStorage &storage,
                const WritingVideoExportOptions &options, const QString &outputURL, const Progress &onProgress = {},
                const std::atomic_bool *cancelled = nullptr);

[[nodiscard]] Result<WritingStoryboardExportResult, WritingProcessExportError>
exportStoryboard(const WritingProject &project, const QList<WritingFrame> &frames, const WritingProcessStorage &storage,
                 const WritingStoryboardExportOptions &options, const QString &outputURL,
                 const Progress &onProgress = {}, const std::atomic_bool *cancelled = nullptr);

/**
 * Whether an export may write `outputURL`: its folder exists and takes new files, and nothing but a
 * regular file is in its place. Both exports ask first, for every file they write.
 */
[[nodiscard]] Result<void, WritingProcessExportError> checkOutput(const QString &outputURL);

/** Frame length in 1/600 s ticks: the seconds per frame, never below 0.1 s. */
[[nodiscard]] qint64 frameTicks(double secondsPerFrame);
/** When the last frame is shown again so that the video really lasts `frameCount` × L. */
[[nodiscard]] qint64 tailTicks(qint64 frameCount, qint64 frameTicks);
[[nodiscard]] QRectF aspectFitRect(QSizeF imageSize, QRectF bounds);
/**
 * One video frame in RGB: the image aspect-fitted on the dark canvas. An opaque image of the
 * canvas's size is handed back as it is (not even copied).
 */
[[nodiscard]] QImage renderFrame(QImage image, int width, int height);
/** The watermark box drawn on a transparent layer, and where the layer's top-left sits on the canvas. */
struct Watermark
{
    QImage layer;
    QPoint origin;
};
/** The box with `text` at the canvas's bottom right; the layer's origin and size are even. */
[[nodiscard]] Watermark renderWatermark(const QString &text, int canvasWidth, int canvasHeight);
[[nodiscard]] QString watermarkText(const QString &title, Date capturedAt, qsizetype index, qsizetype count);
[[nodiscard]] QString formatDuration(qint64 seconds, bool isChinese);
/** The PNG file of page `pageNumber` (from 1) of a storyboard written one file per page. */
[[nodiscard]] QString pageFileName(const QString &outputURL, int pageNumber);

/** Draws one storyboard page in points, origin top-left. */
void drawStoryboardPage(QPainter &painter, double pageWidth, double pageHeight, const WritingProject &project,
                        const QList<WritingFrame> &allFrames, const QList<WritingFrame> &pageFrames, int startNumber,
                        int pageIndex, int pageCount, const WritingStoryboardExportOptions &options,
                        const WritingProcessStorage &storage);

} // namespace WritingProcessExporter
