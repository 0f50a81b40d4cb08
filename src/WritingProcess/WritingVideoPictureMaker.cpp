#include "WritingProcess/WritingVideoPictureMaker.h"

#include "Imaging/HeifImage.h"
#include "WritingProcess/WritingFrameImage.h"
#include "WritingProcess/WritingLibAv.h"
#include "WritingProcess/WritingProcessExporter.h"
#include "WritingProcess/WritingYuvPicture.h"

#include <QtCore/QFile>

#include <cstring>
#include <functional>
#include <mutex>
#include <vector>

namespace {

const WritingLibAv::Functions &av() { return WritingLibAv::functions(); }

/**
 * Whether `bytes` is a JPEG that asks for no rotation, so that its decoded planes are the picture
 * as they stand. Any Exif block sends the frame the slow way, where Qt reads its orientation.
 */
bool isPlainJpeg(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const uint8_t *>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n < 4 || p[0] != 0xff || p[1] != 0xd8)
        return false;
    qsizetype i = 2;
    while (i + 4 <= n) {
        if (p[i] != 0xff)
            return false;
        const uint8_t marker = p[i + 1];
        if (marker == 0xff) {
            ++i;
            continue;
        }
        if (marker == 0xda)
            return true;
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {
            i += 2;
            continue;
        }
        const qsizetype length = (qsizetype(p[i + 2]) << 8) | p[i + 3];
        if (marker == 0xe1 && length >= 8 && i + 10 <= n && std::memcmp(p + i + 4, "Exif\0\0", 6) == 0)
            return false;
        i += 2 + length;
    }
    return false;
}

using Picture = WritingVideoPictureMaker::Picture;

WritingYuvPicture::MutablePlanes planesOf(AVFrame *frame)
{
    return {{frame->data[0], frame->data[1], frame->data[2]}, {frame->linesize[0], frame->linesize[1], frame->linesize[2]}};
}

} // namespace

struct WritingVideoPictureMaker::Contexts
{
    /** Contexts that serve one thread at a time: each caller takes one and gives it back. */
    template <typename T>
    class ContextPool
    {
    public:
        ContextPool(std::function<T *()> create, std::function<void(T *)> destroy)
            : m_create(std::move(create)), m_destroy(std::move(destroy))
        {
        }
        ~ContextPool()
        {
            for (T *context : m_idle)
                m_destroy(context);
        }
        T *take()
        {
            {
                const std::lock_guard hold(m_lock);
                if (!m_idle.empty()) {
                    T *context = m_idle.back();
                    m_idle.pop_back();
                    return context;
                }
            }
            return m_create();
        }
        void give(T *context)
        {
            const std::lock_guard hold(m_lock);
            m_idle.push_back(context);
        }
        void discard(T *context) { m_destroy(context); }

    private:
        std::function<T *()> m_create;
        std::function<void(T *)> m_destroy;
        std::mutex m_lock;
        std::vector<T *> m_idle;
    };

    /**
     * Pictures the encoder is done with, kept for the next frames: a fresh 3 MB buffer a frame
     * costs the kernel's page faults and zeroing on every frame of a long export.
     */
    class PicturePool
    {
    public:
        PicturePool(int width, int height) : m_width(width), m_height(height) {}
        ~PicturePool()
        {
            for (AVFrame *frame : m_idle)
                av().av_frame_free(&frame);
        }
        Picture take()
        {
            AVFrame *frame = nullptr;
            {
                const std::lock_guard hold(m_lock);
                if (!m_idle.empty()) {
                    frame = m_idle.back();
                    m_idle.pop_back();
                }
            }
            if (!frame) {
                frame = av().av_frame_alloc();
                if (!frame)
                    return nullptr;
                frame->format = AV_PIX_FMT_YUV420P;
                frame->width = m_width;
                frame->height = m_height;
                if (av().av_frame_get_buffer(frame, 0) < 0) {
                    av().av_frame_free(&frame);
                    return nullptr;
                }
            }
            return Picture(frame, [this](AVFrame *done) { give(done); });
        }

    private:
        void give(AVFrame *frame)
        {
            // A picture some other holder still refers to (a clone sent again) is not reused.
            if (av().av_frame_is_writable(frame)) {
                const std::lock_guard hold(m_lock);
                if (m_idle.size() < 16) {
                    m_idle.push_back(frame);
                    return;
                }
            }
            av().av_frame_free(&frame);
        }
        int m_width;
        int m_height;
        std::mutex m_lock;
        std::vector<AVFrame *> m_idle;
    };
    PicturePool pictures;

    // swscale converts with BT.601 unless told: the matrix must match the stream's BT.709 tag.
    ContextPool<SwsContext> converters;
    ContextPool<AVCodecContext> jpegDecoders{
        []() -> AVCodecContext * {
            const AVCodec *mjpeg = av().avcodec_find_decoder(AV_CODEC_ID_MJPEG);
            AVCodecContext *decoder = mjpeg ? av().avcodec_alloc_context3(mjpeg) : nullptr;
            if (!decoder)
                return nullptr;
            // Frames are decoded side by side, one per thread already.
            decoder->thread_count = 1;
            if (av().avcodec_open2(decoder, mjpeg, nullptr) < 0)
                av().avcodec_free_context(&decoder);
            return decoder;
        },
        [](AVCodecContext *decoder) { av().avcodec_free_context(&decoder); }};

    Contexts(int width, int height)
        : pictures(width, height), converters(
            [width, height]() -> SwsContext * {
                SwsContext *sws = av().sws_getContext(width, height, AV_PIX_FMT_BGRA, width, height,
                                                      AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
                if (sws) {
                    const int *bt709 = av().sws_getCoefficients(SWS_CS_ITU709);
                    av().sws_setColorspaceDetails(sws, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
                }
                return sws;
            },
            [](SwsContext *sws) { av().sws_freeContext(sws); })
    {
    }

    /** The JPEG's planes re-matrixed into `target`, when it is 4:2:0 of the canvas's size. */
    bool decodeJpeg(const QByteArray &bytes, AVFrame *target)
    {
        QByteArray padded = bytes;
        padded.append(QByteArray(AV_INPUT_BUFFER_PADDING_SIZE, '\0'));
        AVCodecContext *decoder = jpegDecoders.take();
        if (!decoder)
            return false;
        std::unique_ptr<AVPacket, void (*)(AVPacket *)> packet(av().av_packet_alloc(),
                                                               [](AVPacket *p) { av().av_packet_free(&p); });
        std::unique_ptr<AVFrame, void (*)(AVFrame *)> frame(av().av_frame_alloc(),
                                                            [](AVFrame *f) { av().av_frame_free(&f); });
        if (!packet || !frame) {
            jpegDecoders.give(decoder);
            return false;
        }
        packet->data = reinterpret_cast<uint8_t *>(padded.data());
        packet->size = int(bytes.size());
        if (av().avcodec_send_packet(decoder, packet.get()) < 0 || av().avcodec_receive_frame(decoder, frame.get()) < 0) {
            // A decoder that stumbled is not trusted with the next file.
            jpegDecoders.discard(decoder);
            return false;
        }
        jpegDecoders.give(decoder);
        const bool planar420 = frame->format == AV_PIX_FMT_YUVJ420P || frame->format == AV_PIX_FMT_YUV420P;
        if (!planar420 || frame->width != target->width || frame->height != target->height)
            return false;
        WritingYuvPicture::Matrix matrix = WritingYuvPicture::bt601Full;
        matrix.fullRange = frame->format == AV_PIX_FMT_YUVJ420P || frame->color_range == AVCOL_RANGE_JPEG;
        if (frame->colorspace == AVCOL_SPC_BT709) {
            matrix.kr = WritingYuvPicture::bt709Limited.kr;
            matrix.kb = WritingYuvPicture::bt709Limited.kb;
        }
        const WritingYuvPicture::Planes source{{frame->data[0], frame->data[1], frame->data[2]},
                                               {frame->linesize[0], frame->linesize[1], frame->linesize[2]}};
        WritingYuvPicture::convert(source, matrix, planesOf(target), target->width, target->height);
        return true;
    }

    /** The HEIC's planes re-matrixed into `target`, when it is of the canvas's size. */
    static bool decodeHeic(const QByteArray &bytes, AVFrame *target)
    {
        const std::optional<HeifImage::Planar> planar = HeifImage::decodePlanar(bytes);
        if (!planar || planar->width != target->width || planar->height != target->height)
            return false;
        const WritingYuvPicture::Planes source{{planar->data[0], planar->data[1], planar->data[2]},
                                               {planar->stride[0], planar->stride[1], planar->stride[2]}};
        WritingYuvPicture::convert(source, {planar->kr, planar->kb, planar->fullRange}, planesOf(target),
                                   target->width, target->height);
        return true;
    }

    /** `image` drawn on the canvas in RGB and converted into `target`. */
    bool convertImage(QImage image, AVFrame *target)
    {
        const QImage bgra = WritingProcessExporter::renderFrame(std::move(image), target->width, target->height);
        SwsContext *sws = converters.take();
        if (!sws)
            return false;
        const uint8_t *src[1] = {bgra.constBits()};
        const int srcStride[1] = {int(bgra.bytesPerLine())};
        av().sws_scale(sws, src, srcStride, 0, target->height, target->data, target->linesize);
        converters.give(sws);
        return true;
    }
};

WritingVideoPictureMaker::WritingVideoPictureMaker(int width, int height)
    : m_width(width), m_height(height), m_contexts(std::make_unique<Contexts>(width, height))
{
}

WritingVideoPictureMaker::~WritingVideoPictureMaker() = default;

WritingVideoPictureMaker::Made WritingVideoPictureMaker::make(const QString &path, const QString &watermarkText,
                                                              const QImage &decoded)
{
    Picture picture = m_contexts->pictures.take();
    if (!picture)
        return {};
    bool drawn = false;
    if (decoded.isNull()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {nullptr, true};
        const QByteArray bytes = file.readAll();
        if (HeifImage::isHeif(bytes.left(64)))
            drawn = Contexts::decodeHeic(bytes, picture.get());
        else if (isPlainJpeg(bytes))
            drawn = m_contexts->decodeJpeg(bytes, picture.get());
    }
    if (!drawn) {
        QImage image = decoded.isNull() ? WritingFrameImage::load(path) : decoded;
        if (image.isNull())
            return {nullptr, true};
        if (!m_contexts->convertImage(std::move(image), picture.get()))
            return {};
    }
    if (!watermarkText.isEmpty()) {
        const WritingProcessExporter::Watermark mark =
            WritingProcessExporter::renderWatermark(watermarkText, m_width, m_height);
        WritingYuvPicture::blendOver(planesOf(picture.get()), m_width, m_height, mark.layer, mark.origin);
    }
    return {std::move(picture), false};
}
