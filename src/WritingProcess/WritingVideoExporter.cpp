#include "WritingProcess/WritingProcessExporter.h"

#include "WritingProcess/WritingFrameImage.h"
#include "WritingProcess/WritingLibAv.h"
#include "WritingProcess/WritingVideoPictureMaker.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>
#include <QtCore/QUuid>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>

namespace WritingProcessExporter {

namespace {

using Error = WritingProcessExportError;
using Kind = WritingProcessExportError::Kind;

const WritingLibAv::Functions &libav() { return WritingLibAv::functions(); }

QString avText(int code) { return WritingLibAv::errorText(code); }

// x265's "fast" preset: the encoder is the whole cost of an export, and still frames compress well at it.
constexpr const char *x265Preset = "fast";

/** Owns everything libav hands out for one export, freed in the right order on every path. */
struct Encoder
{
    AVFormatContext *format = nullptr;
    AVCodecContext *codec = nullptr;
    AVStream *stream = nullptr;
    AVPacket *packet = nullptr;
    QHash<qint64, qint64> durations;
    bool headerWritten = false;

    ~Encoder()
    {
        libav().av_packet_free(&packet);
        libav().avcodec_free_context(&codec);
        if (format) {
            if (format->pb)
                libav().avio_closep(&format->pb);
            libav().avformat_free_context(format);
        }
    }

    /** Sends one frame (or the flush when `input` is null) and writes every packet that comes out. */
    int send(AVFrame *input)
    {
        int rc = libav().avcodec_send_frame(codec, input);
        if (rc < 0)
            return rc;
        while ((rc = libav().avcodec_receive_packet(codec, packet)) >= 0) {
            packet->duration = durations.value(packet->pts, 0);
            libav().av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            rc = libav().av_interleaved_write_frame(format, packet);
            libav().av_packet_unref(packet);
            if (rc < 0)
                return rc;
        }
        return rc == AVERROR(EAGAIN) || rc == AVERROR_EOF ? 0 : rc;
    }
};

} // namespace

qint64 frameTicks(double secondsPerFrame) { return std::max<qint64>(60, qint64(std::round(secondsPerFrame * 600.0))); }

qint64 tailTicks(qint64 frameCount, qint64 length)
{
    const qint64 total = frameCount * length;
    const qint64 hold = std::min<qint64>(length / 2, 60);
    const qint64 last = (frameCount - 1) * length;
    return std::max(last + 1, total - hold);
}

QRectF aspectFitRect(QSizeF imageSize, QRectF bounds)
{
    if (imageSize.width() <= 0 || imageSize.height() <= 0 || bounds.width() <= 0 || bounds.height() <= 0)
        return bounds;
    const double scale = std::min(bounds.width() / imageSize.width(), bounds.height() / imageSize.height());
    const QSizeF size = imageSize * scale;
    return QRectF(bounds.center().x() - size.width() / 2, bounds.center().y() - size.height() / 2, size.width(),
                  size.height());
}

QString watermarkText(const QString &title, Date capturedAt, qsizetype index, qsizetype count)
{
    const QString time = capturedAt.toDateTime().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return QStringLiteral("%1 · %2 · #%3/%4").arg(title, time).arg(index + 1).arg(count);
}

QImage renderFrame(QImage image, int width, int height)
{
    // ARGB32 premultiplied and RGB32 are BGRA in memory on this little-endian machine (RGB32 with
    // its alpha byte 0xff): what swscale reads as BGRA. A screenshot of the canvas's own size
    // covers it whole and is handed on as it is.
    if (image.size() == QSize(width, height) && image.format() == QImage::Format_RGB32)
        return image;
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(QColor(18, 19, 23));
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(aspectFitRect(image.size(), QRectF(0, 0, width, height)), image);
    painter.end();
    return canvas;
}

Watermark renderWatermark(const QString &text, int width, int height)
{
    const double s = std::max(double(width) / 1920.0, 0.75);
    QFont font;
    font.setPixelSize(std::max(1, int(std::round(20 * s))));
    font.setWeight(QFont::DemiBold);
    font.setStyleHint(QFont::SansSerif);
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFontMetricsF metrics(font, &probe);
    const QSizeF t(metrics.horizontalAdvance(text), metrics.height());
    const double m = 24 * s;
    const double boxWidth = std::min(std::ceil(t.width()) + 2 * 14 * s, width - 2 * m);
    const double boxHeight = std::ceil(t.height()) + 2 * 8 * s;
    const QRectF box(width - m - boxWidth, height - m - boxHeight, boxWidth, boxHeight);
    // The layer covers the box and its outline's antialiasing, on even pixels: the picture's
    // chroma is shared by 2 × 2 pixels.
    const QRect covered = box.adjusted(-s - 1, -s - 1, s + 1, s + 1).toAlignedRect();
    const int left = std::max(0, covered.left() & ~1);
    const int top = std::max(0, covered.top() & ~1);
    const int right = std::min(width, (covered.right() + 2) & ~1);
    const int bottom = std::min(height, (covered.bottom() + 2) & ~1);
    if (right <= left || bottom <= top)
        return {};
    Watermark mark{QImage(right - left, bottom - top, QImage::Format_ARGB32_Premultiplied), QPoint(left, top)};
    mark.layer.fill(Qt::transparent);
    QPainter painter(&mark.layer);
    painter.translate(-left, -top);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(box, 10 * s, 10 * s);
    painter.fillPath(path, QColor(0, 0, 0, int(0.7 * 255)));
    painter.setPen(QPen(QColor(255, 255, 255, int(0.22 * 255)), s));
    painter.drawPath(path);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QRectF textRect(box.left() + 14 * s, box.top() + (boxHeight - t.height()) / 2, boxWidth - 2 * 14 * s,
                          t.height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(text, Qt::ElideRight, textRect.width()));
    painter.end();
    return mark;
}

Result<WritingVideoExportResult, WritingProcessExportError>
exportHEVCVideo(const WritingProject &project, const QList<WritingFrame> &givenFrames,
                const WritingProcessStorage &storage, const WritingVideoExportOptions &options,
                const QString &outputURL, const Progress &onProgress, const std::atomic_bool *cancelled)
{
    if (givenFrames.isEmpty())
        return Failure{Error{Kind::noSelectedFrames, {}}};
    if (auto target = checkOutput(outputURL); !target)
        return Failure{target.error()};
    const QList<WritingFrame> frames = WritingProject::sorted(givenFrames);
    const qsizetype n = frames.size();
    const QImage first = WritingFrameImage::load(storage.frameURL(project.id, frames.first().fileName));
    if (first.isNull())
        return Failure{Error{Kind::unreadableFrame, frames.first().fileName}};
    const auto canvas = WritingProcessStorage::evenDimensions(first.width(), first.height(),
                                                              WritingExportEnums::maxWidth(options.resolution));
    const int W = int(canvas.width);
    const int H = int(canvas.height);
    const qint64 L = frameTicks(options.secondsPerFrame);

    const QFileInfo target(outputURL);
    const QString temporary = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".")
        + QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".partial");
    const QByteArray temporaryPath = QFile::encodeName(temporary);
    struct RemoveOnFailure
    {
        const QString &path;
        bool keep = false;
        ~RemoveOnFailure()
        {
            if (!keep)
                QFile::remove(path);
        }
    } cleanup{temporary};
    const auto init = [](const QString &reason) { return Failure{Error{Kind::writerInitializationFailed, reason}}; };
    const auto failed = [](const QString &reason) { return Failure{Error{Kind::writerFailed, reason}}; };

    if (const QString unavailable = WritingLibAv::open(); !unavailable.isEmpty())
        return init(unavailable);
    libav().av_log_set_level(AV_LOG_ERROR);
    Encoder e;
    int rc = libav().avformat_alloc_output_context2(&e.format, nullptr, "mp4", temporaryPath.constData());
    if (rc < 0 || !e.format)
        return init(avText(rc));
    const AVCodec *codec = libav().avcodec_find_encoder_by_name("libx265");
    if (!codec)
        return init(QStringLiteral("the libx265 encoder is not available"));
    e.codec = libav().avcodec_alloc_context3(codec);
    e.stream = libav().avformat_new_stream(e.format, nullptr);
    e.packet = libav().av_packet_alloc();
    if (!e.codec || !e.stream || !e.packet)
        return init(QStringLiteral("out of memory"));
    e.codec->width = W;
    e.codec->height = H;
    e.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    e.codec->time_base = AVRational{1, 600};
    e.codec->framerate = AVRational{600, int(L)};
    e.codec->bit_rate = WritingExportEnums::averageBitRate(options.resolution);
    e.codec->gop_size = 30;
    // libavcodec hands thread_count to x265 as its frame threads, and a fresh context says 1: x265
    // then encodes one frame at a time and leaves most cores idle. 0 lets x265 choose from the
    // cores, as the ffmpeg command line does.
    e.codec->thread_count = 0;
    // Tagged as what the conversion below produces (BT.709, limited range): an untagged stream
    // leaves each player to guess, and players guess BT.601 for some sizes and BT.709 for others.
    e.codec->color_primaries = AVCOL_PRI_BT709;
    e.codec->color_trc = AVCOL_TRC_BT709;
    e.codec->colorspace = AVCOL_SPC_BT709;
    e.codec->color_range = AVCOL_RANGE_MPEG;
    if (e.format->oformat->flags & AVFMT_GLOBALHEADER)
        e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    libav().av_opt_set(e.codec->priv_data, "preset", x265Preset, 0);
    libav().av_opt_set(e.codec->priv_data, "x265-params", "keyint=30:log-level=error", 0);
    if ((rc = libav().avcodec_open2(e.codec, codec, nullptr)) < 0)
        return init(avText(rc));
    libav().avcodec_parameters_from_context(e.stream->codecpar, e.codec);
    // "hvc1" is the tag players that are strict about HEVC in MP4 accept.
    e.stream->codecpar->codec_tag = MKTAG('h', 'v', 'c', '1');
    e.stream->time_base = AVRational{1, 600};
    if ((rc = libav().avio_open(&e.format->pb, temporaryPath.constData(), AVIO_FLAG_WRITE)) < 0)
        return init(avText(rc));
    AVDictionary *muxerOptions = nullptr;
    libav().av_dict_set(&muxerOptions, "video_track_timescale", "600", 0);
    rc = libav().avformat_write_header(e.format, &muxerOptions);
    libav().av_dict_free(&muxerOptions);
    if (rc < 0)
        return init(avText(rc));

    WritingVideoPictureMaker maker(W, H);
    using Picture = WritingVideoPictureMaker::Picture;
    using Prepared = WritingVideoPictureMaker::Made;
    const auto prepare = [&](qsizetype i) -> Prepared {
        const QString text = options.showTimestampWatermark ? watermarkText(project.title, frames[i].capturedAt, i, n)
                                                            : QString();
        return maker.make(storage.frameURL(project.id, frames[i].fileName), text, i == 0 ? first : QImage());
    };

    const qint64 tail = tailTicks(n, L);
    const auto append = [&](AVFrame *picture, qint64 pts, qint64 duration) -> int {
        picture->pts = pts;
        e.durations.insert(pts, duration);
        return e.send(picture);
    };

    // A few frames are prepared ahead on several threads while the encoder works, with memory
    // bounded by the look-ahead (3 MB a 1080p picture), so the thread that feeds x265 only hands
    // frames over and x265's frame threads never wait for a picture. On a busy machine each thread
    // gets a slice of a core: two preparers then fell behind the encoder, one a core keeps up.
    QThreadPool preparers;
    const int preparerCount = std::clamp(QThread::idealThreadCount(), 2, 8);
    preparers.setMaxThreadCount(preparerCount);
    const qsizetype lookAhead = preparerCount + 2;
    std::deque<QFuture<Prepared>> prepared;
    qsizetype launched = 0;
    const auto launch = [&] {
        while (launched < n && qsizetype(prepared.size()) < lookAhead) {
            const qsizetype i = launched++;
            prepared.push_back(QtConcurrent::run(&preparers, [&prepare, i] { return prepare(i); }));
        }
    };
    struct WaitForPreparers
    {
        QThreadPool &pool;
        ~WaitForPreparers() { pool.waitForDone(); }
    } waitForPreparers{preparers};

    Picture last;
    for (qsizetype i = 0; i < n; ++i) {
        if (cancelled && cancelled->load())
            return Failure{Error{Kind::cancelled, {}}};
        launch();
        const Prepared next = prepared.front().result();
        prepared.pop_front();
        if (next.unreadable)
            return Failure{Error{Kind::unreadableFrame, frames[i].fileName}};
        if (!next.picture)
            return Failure{Error{Kind::writerAppendFailed, {}}};
        last = next.picture;
        const qint64 pts = qint64(i) * L;
        const qint64 duration = i == n - 1 ? tail - pts : L;
        if ((rc = append(last.get(), pts, duration)) < 0)
            return failed(avText(rc));
        if (onProgress)
            onProgress(double(i + 1) / double(n));
    }
    // The last frame again just before the end, so the last sample's time reaches the full length.
    // The encoder holds a reference to what it was sent: the repeat is a new frame on the same pixels.
    const Picture repeat(libav().av_frame_clone(last.get()), [](AVFrame *frame) { libav().av_frame_free(&frame); });
    if (!repeat)
        return Failure{Error{Kind::writerAppendFailed, {}}};
    if ((rc = append(repeat.get(), tail, qint64(n) * L - tail)) < 0)
        return failed(avText(rc));
    if ((rc = e.send(nullptr)) < 0)
        return failed(avText(rc));
    if ((rc = libav().av_write_trailer(e.format)) < 0)
        return failed(avText(rc));
    if ((rc = libav().avio_closep(&e.format->pb)) < 0)
        return failed(avText(rc));
    if (std::rename(temporaryPath.constData(), QFile::encodeName(outputURL).constData()) != 0)
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    cleanup.keep = true;

    WritingVideoExportResult result;
    result.url = outputURL;
    result.frameCount = n;
    result.byteSize = QFileInfo(outputURL).size();
    result.durationSeconds = options.secondsPerFrame * double(n);
    result.codec = QStringLiteral("H.265 (HEVC)");
    return result;
}

} // namespace WritingProcessExporter
