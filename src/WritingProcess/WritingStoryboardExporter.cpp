#include "WritingProcess/WritingProcessExporter.h"

#include "WritingProcess/WritingFrameImage.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImageWriter>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <cmath>

namespace WritingProcessExporter {

namespace {

using Error = WritingProcessExportError;
using Kind = WritingProcessExportError::Kind;

constexpr double pageWidthPt = 595;
constexpr double pageHeightPt = 842;
// 72 dots per inch: one unit of the painter is one point, on the PDF and on a PNG scaled by 2.
constexpr int pointDotsPerMeter = 2835;

QString local(Date date, const char *pattern)
{
    return date.toDateTime().toLocalTime().toString(QLatin1String(pattern));
}

QFont systemFont(double pointSize, QFont::Weight weight)
{
    QFont font;
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}

double measureTextHeight(QPainter &painter, const QString &text, double width, const QFont &font)
{
    const QFontMetricsF metrics(font, painter.device());
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, 1.0e6), Qt::TextWordWrap, text);
    return std::ceil(std::max(std::ceil(bounds.height()), font.pointSizeF() + 2));
}

void drawWrapped(QPainter &painter, const QString &text, const QRectF &rect, const QFont &font)
{
    painter.setFont(font);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
}

// Tail truncation: every line that fits is drawn, each cut with an ellipsis when too wide.
void drawTruncated(QPainter &painter, const QString &text, const QRectF &rect, const QFont &font, Qt::Alignment align)
{
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    double y = rect.top();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0 && y + metrics.height() > rect.bottom() + 0.5)
            break;
        const QString line = metrics.elidedText(lines[i], Qt::ElideRight, rect.width());
        painter.drawText(QRectF(rect.left(), y, rect.width(), metrics.height()), align | Qt::AlignTop, line);
        y += metrics.lineSpacing();
    }
}

Failure<Error> storyboardFailed(const QString &reason) { return Failure{Error{Kind::storyboardFailed, reason}}; }

} // namespace

QString formatDuration(qint64 seconds, bool zh)
{
    if (seconds >= 3600) {
        const qint64 h = seconds / 3600;
        const qint64 m = (seconds % 3600) / 60;
        return zh ? QStringLiteral("%1 小时 %2 分钟").arg(h).arg(m) : QStringLiteral("%1h %2m").arg(h).arg(m);
    }
    if (seconds >= 60)
        return zh ? QStringLiteral("%1 分钟").arg(seconds / 60) : QStringLiteral("%1m").arg(seconds / 60);
    return zh ? QStringLiteral("%1 秒").arg(seconds) : QStringLiteral("%1s").arg(seconds);
}

QString pageFileName(const QString &outputURL, int pageNumber)
{
    if (pageNumber <= 1)
        return outputURL;
    const QFileInfo info(outputURL);
    QString stem = outputURL;
    if (!info.suffix().isEmpty())
        stem.chop(info.suffix().size() + 1);
    return stem + QStringLiteral("-page%1.png").arg(pageNumber);
}

void drawStoryboardPage(QPainter &painter, double pageWidth, double pageHeight, const WritingProject &project,
                        const QList<WritingFrame> &allFrames, const QList<WritingFrame> &pageFrames, int startNumber,
                        int pageIndex, int pageCount, const WritingStoryboardExportOptions &options,
                        const WritingProcessStorage &storage)
{
    const bool zh = options.language == WritingExportLanguage::chinese;
    const double left = 24;
    const double cw = pageWidth - 48;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(0, 0, pageWidth, pageHeight), Qt::white);
    painter.setPen(Qt::black);

    double gridTop = 20;
    if (pageIndex == 0) {
        double y = 20;
        const QFont titleFont = systemFont(16, QFont::Bold);
        double h = measureTextHeight(painter, project.title, cw, titleFont);
        drawWrapped(painter, project.title, QRectF(left, y, cw, h + 2), titleFont);
        y += h + 4;

        const QString linked = project.linkedTaskTitle.value_or(QString()).trimmed();
        if (!linked.isEmpty()) {
            const QString text = (zh ? QStringLiteral("关联任务：") : QStringLiteral("Linked task: ")) + linked;
            const QFont font = systemFont(10, QFont::Normal);
            h = measureTextHeight(painter, text, cw, font);
            drawWrapped(painter, text, QRectF(left, y, cw, h + 4), font);
            y += h + 3;
        }

        const Date start = allFrames.isEmpty() ? project.createdAt : allFrames.first().capturedAt;
        const Date end = allFrames.isEmpty() ? project.updatedAt : allFrames.last().capturedAt;
        const QString startDay = local(start, "yyyy-MM-dd");
        QStringList items;
        items << (startDay == local(end, "yyyy-MM-dd")
                      ? local(start, "yyyy-MM-dd HH:mm") + QStringLiteral(" – ") + local(end, "HH:mm")
                      : local(start, "yyyy-MM-dd HH:mm") + QStringLiteral(" – ") + local(end, "yyyy-MM-dd HH:mm"));
        items << (zh ? QStringLiteral("总时长：") : QStringLiteral("Total time: "))
                + formatDuration(project.totalActiveSeconds, zh);
        const qint64 interval = project.intervalSeconds;
        items << (interval >= 60 ? (zh ? QStringLiteral("采集频率：每 %1 分钟").arg(interval / 60)
                                       : QStringLiteral("Record speed: Every %1 min").arg(interval / 60))
                                 : (zh ? QStringLiteral("采集频率：每 %1 秒").arg(interval)
                                       : QStringLiteral("Record speed: Every %1s").arg(interval)));
        const WritingInterruptionSummary breaks = project.interruptionSummary();
        if (breaks.breakCount >= 1) {
            const QString duration = formatDuration(breaks.totalBreakSeconds, zh);
            items << (zh ? QStringLiteral("中途中断：%1 次（共 %2）").arg(breaks.breakCount).arg(duration)
                         : QStringLiteral("Breaks: %1 (%2)").arg(breaks.breakCount).arg(duration));
        }
        const QString summary = items.join(QStringLiteral("    "));
        const QFont summaryFont = systemFont(9.5, QFont::Normal);
        h = measureTextHeight(painter, summary, cw, summaryFont);
        drawWrapped(painter, summary, QRectF(left, y, cw, h + 4), summaryFont);
        y += h + 6;

        if (project.hasInputStats()) {
            const QString activity = project.formattedInputStats(zh, 0, 0, 0, 0, 0, std::nullopt, true);
            const QFont font = systemFont(9.5, QFont::Medium);
            h = measureTextHeight(painter, activity, cw, font);
            drawWrapped(painter, activity, QRectF(left, y, cw, h + 4), font);
            y += h + 6;
        }

        const qint64 selected = allFrames.size();
        const QList<Date> excludedTimes = project.excludedTimestamps();
        QList<Date> deletedTimes = project.deletedTimestamps;
        std::sort(deletedTimes.begin(), deletedTimes.end());
        const qint64 excluded = excludedTimes.size();
        const qint64 deleted = deletedTimes.size();
        const qint64 total = std::max(project.totalCapturedCount(), selected + excluded + deleted);
        if (selected < total || excluded > 0 || deleted > 0) {
            y += 4;
            QStringList parts;
            if (excluded > 0)
                parts << (zh ? QStringLiteral("未选 %1 张").arg(excluded) : QStringLiteral("%1 unselected").arg(excluded));
            if (deleted > 0)
                parts << (zh ? QStringLiteral("已删除 %1 张").arg(deleted) : QStringLiteral("%1 deleted").arg(deleted));
            QString audit = zh ? QStringLiteral("完整性说明：已选 %1 / %2 张").arg(selected).arg(total)
                               : QStringLiteral("Selection Audit: Selected %1 / %2").arg(selected).arg(total);
            if (!parts.isEmpty())
                audit += zh ? QStringLiteral("（") + parts.join(QStringLiteral("，")) + QStringLiteral("）")
                            : QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QStringLiteral(")");
            const QFont auditFont = systemFont(10.5, QFont::Bold);
            h = measureTextHeight(painter, audit, cw, auditFont);
            drawWrapped(painter, audit, QRectF(left, y, cw, h + 4), auditFont);
            y += h + 3;

            const auto timeList = [&](const QList<Date> &times) {
                QStringList written;
                for (qsizetype i = 0; i < std::min<qsizetype>(times.size(), 24); ++i)
                    written << (local(times[i], "yyyy-MM-dd") == startDay ? local(times[i], "HH:mm:ss")
                                                                          : local(times[i], "MM-dd HH:mm"));
                QString text = written.join(zh ? QStringLiteral("、") : QStringLiteral(", "));
                if (times.size() > 24)
                    text += zh ? QStringLiteral(" 等共 %1 处").arg(times.size())
                               : QStringLiteral(" (+%1 more)").arg(times.size() - 24);
                return text;
            };
            const QFont listFont = systemFont(9.5, QFont::Medium);
            const auto listLine = [&](const QString &text) {
                const double lineHeight = measureTextHeight(painter, text, cw, listFont);
                drawWrapped(painter, text, QRectF(left, y, cw, lineHeight + 4), listFont);
                y += lineHeight + 2;
            };
            if (excluded > 0)
                listLine((zh ? QStringLiteral("未选时间点：") : QStringLiteral("Unselected times: ")) + timeList(excludedTimes));
            if (deleted > 0)
                listLine((zh ? QStringLiteral("已删除时间点：") : QStringLiteral("Deleted times: ")) + timeList(deletedTimes));
            y += 8;
        }
        gridTop = y + 6;
    }

    const int c = WritingExportEnums::columns(options.layout);
    const int r = WritingExportEnums::rows(options.layout);
    const double cellWidth = (cw - (c - 1) * 12.0) / c;
    const double cellHeight = (pageHeight - gridTop - 24 - (r - 1) * 12.0) / r;
    const QFont captionFont = systemFont(options.layout == WritingStoryboardLayout::grid3x3 ? 8 : 9, QFont::Normal);
    for (qsizetype j = 0; j < pageFrames.size(); ++j) {
        const WritingFrame &frame = pageFrames[j];
        const double cellLeft = left + double(j % c) * (cellWidth + 12);
        const double cellTop = gridTop + double(j / c) * (cellHeight + 12);
        const QString note = frame.note.trimmed();
        const double captionHeight = note.isEmpty() ? 16 : 30;
        const double imageAreaHeight = std::max(cellHeight - captionHeight - 4, 30.0);
        double imageLeft = cellLeft;
        double drawnWidth = cellWidth;
        double drawnHeight = imageAreaHeight;
        const QImage image = WritingFrameImage::load(storage.frameURL(project.id, frame.fileName), 1600);
        if (!image.isNull()) {
            const double scale = std::min(cellWidth / image.width(), imageAreaHeight / image.height());
            drawnWidth = image.width() * scale;
            drawnHeight = image.height() * scale;
            imageLeft = cellLeft + (cellWidth - drawnWidth) / 2;
            painter.drawImage(QRectF(imageLeft, cellTop, drawnWidth, drawnHeight), image);
        }
        QString caption = QStringLiteral("#%1 · ").arg(startNumber + j) + local(frame.capturedAt, "yyyy-MM-dd HH:mm:ss");
        if (!note.isEmpty())
            caption += QLatin1Char('\n') + note;
        drawTruncated(painter, caption, QRectF(imageLeft, cellTop + drawnHeight + 3, drawnWidth, captionHeight),
                      captionFont, Qt::AlignLeft);
    }

    const QString pageNumber =
        pageCount >= 2 ? QStringLiteral("%1 / %2").arg(pageIndex + 1).arg(pageCount) : QStringLiteral("1");
    drawTruncated(painter, pageNumber, QRectF(left, pageHeight - 20, cw, 14), systemFont(9.5, QFont::Normal),
                  Qt::AlignHCenter);
}

Result<WritingStoryboardExportResult, WritingProcessExportError>
exportStoryboard(const WritingProject &project, const QList<WritingFrame> &givenFrames,
                 const WritingProcessStorage &storage, const WritingStoryboardExportOptions &options,
                 const QString &outputURL, const Progress &onProgress, const std::atomic_bool *cancelled)
{
    if (givenFrames.isEmpty())
        return Failure{Error{Kind::noSelectedFrames, {}}};
    if (auto target = checkOutput(outputURL); !target)
        return Failure{target.error()};
    const QList<WritingFrame> frames = WritingProject::sorted(givenFrames);
    const int perPage = WritingExportEnums::framesPerPage(options.layout);
    const int pageCount = int((frames.size() + perPage - 1) / perPage);
    const auto pageFrames = [&](int k) { return frames.mid(qsizetype(k) * perPage, perPage); };
    const auto isCancelled = [&] { return cancelled && cancelled->load(); };
    const auto report = [&](int k) {
        if (onProgress)
            onProgress(double(k + 1) / double(pageCount));
    };

    WritingStoryboardExportResult result;
    result.primaryURL = outputURL;
    result.pageCount = pageCount;
    result.frameCount = frames.size();
    result.format = options.format;

    const auto commit = [](QSaveFile &file) -> std::optional<QString> {
        if (file.commit())
            return std::nullopt;
        return file.errorString();
    };

    if (options.format == WritingStoryboardFormat::pdf) {
        QSaveFile file(outputURL);
        if (!file.open(QIODevice::WriteOnly))
            return storyboardFailed(QStringLiteral("Unable to create PDF context.") + QLatin1Char(' ') + file.errorString());
        {
            QPdfWriter pdf(&file);
            pdf.setPageSize(QPageSize(QSizeF(pageWidthPt, pageHeightPt), QPageSize::Point, QString(), QPageSize::ExactMatch));
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            pdf.setResolution(72);
            pdf.setCreator(QString());
            QPainter painter;
            if (!painter.begin(&pdf)) {
                file.cancelWriting();
                return storyboardFailed(QStringLiteral("Unable to create PDF context."));
            }
            for (int k = 0; k < pageCount; ++k) {
                if (isCancelled()) {
                    painter.end();
                    file.cancelWriting();
                    return Failure{Error{Kind::cancelled, {}}};
                }
                if (k > 0)
                    pdf.newPage();
                drawStoryboardPage(painter, pageWidthPt, pageHeightPt, project, frames, pageFrames(k),
                                   k * perPage + 1, k, pageCount, options, storage);
                report(k);
            }
            painter.end();
        }
        if (auto error = commit(file))
            return storyboardFailed(*error);
        result.outputURLs = {outputURL};
        result.byteSize = QFileInfo(outputURL).size();
        return result;
    }

    const auto writePng = [&](const QImage &image, const QString &path, const QString &unableText) -> std::optional<Failure<Error>> {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return storyboardFailed(unableText + QLatin1Char(' ') + file.errorString());
        QImageWriter writer(&file, "png");
        if (!writer.write(image)) {
            file.cancelWriting();
            return storyboardFailed(QStringLiteral("PNG finalization failed.") + QLatin1Char(' ') + writer.errorString());
        }
        if (auto error = commit(file))
            return storyboardFailed(QStringLiteral("PNG finalization failed.") + QLatin1Char(' ') + *error);
        return std::nullopt;
    };
    const auto makeBitmap = [](int pages) {
        QImage image(1190, 1684 * pages, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(pointDotsPerMeter);
        image.setDotsPerMeterY(pointDotsPerMeter);
        return image;
    };

    if (pageCount <= 4) {
        QImage bitmap = makeBitmap(pageCount);
        if (bitmap.isNull())
            return storyboardFailed(QStringLiteral("Unable to allocate PNG canvas."));
        bitmap.fill(Qt::white);
        QPainter painter(&bitmap);
        for (int k = 0; k < pageCount; ++k) {
            if (isCancelled())
                return Failure{Error{Kind::cancelled, {}}};
            painter.save();
            painter.translate(0, 1684.0 * k);
            painter.scale(2, 2);
            drawStoryboardPage(painter, pageWidthPt, pageHeightPt, project, frames, pageFrames(k), k * perPage + 1, k,
                               pageCount, options, storage);
            painter.restore();
            report(k);
        }
        painter.end();
        if (auto failure = writePng(bitmap, outputURL, QStringLiteral("Unable to write PNG output.")))
            return *failure;
        result.outputURLs = {outputURL};
        result.byteSize = QFileInfo(outputURL).size();
        return result;
    }

    for (int k = 0; k < pageCount; ++k) {
        if (isCancelled())
            return Failure{Error{Kind::cancelled, {}}};
        const QString path = pageFileName(outputURL, k + 1);
        if (auto target = checkOutput(path); !target)
            return Failure{target.error()};
        QImage bitmap = makeBitmap(1);
        if (bitmap.isNull())
            return storyboardFailed(QStringLiteral("Unable to allocate PNG page buffer."));
        bitmap.fill(Qt::white);
        {
            QPainter painter(&bitmap);
            painter.scale(2, 2);
            drawStoryboardPage(painter, pageWidthPt, pageHeightPt, project, frames, pageFrames(k), k * perPage + 1, k,
                               pageCount, options, storage);
        }
        if (auto failure = writePng(bitmap, path, QStringLiteral("Unable to write PNG page.")))
            return *failure;
        result.outputURLs.append(path);
        result.byteSize += QFileInfo(path).size();
        report(k);
    }
    return result;
}

} // namespace WritingProcessExporter
