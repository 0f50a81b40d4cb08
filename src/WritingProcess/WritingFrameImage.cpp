#include "WritingProcess/WritingFrameImage.h"

#include "Platform/AppPaths.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>
#include <QtGui/QImageWriter>

#include <libheif/heif.h>

#include <cstring>

namespace {

struct HeifContext
{
    heif_context *ctx = heif_context_alloc();
    ~HeifContext() { heif_context_free(ctx); }
};

heif_error writeToBuffer(heif_context *, const void *data, size_t size, void *userdata)
{
    static_cast<QByteArray *>(userdata)->append(static_cast<const char *>(data), qsizetype(size));
    return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

QString heifText(const heif_error &error) { return QString::fromUtf8(error.message ? error.message : "libheif error"); }

} // namespace

namespace WritingFrameImage {

bool canEncodeHeic()
{
    HeifContext context;
    heif_encoder *encoder = nullptr;
    const heif_error error = heif_context_get_encoder_for_format(context.ctx, heif_compression_HEVC, &encoder);
    if (encoder)
        heif_encoder_release(encoder);
    return error.code == heif_error_Ok;
}

Result<QByteArray> encodeHeic(const QImage &source, int quality)
{
    const QImage rgb = source.convertToFormat(QImage::Format_RGB888);
    HeifContext context;
    heif_encoder *encoder = nullptr;
    heif_error error = heif_context_get_encoder_for_format(context.ctx, heif_compression_HEVC, &encoder);
    if (error.code != heif_error_Ok)
        return Failure{heifText(error)};
    heif_encoder_set_lossy_quality(encoder, quality);
    // A screenshot a minute must stay a few percent of one core; "fast" keeps the quality per byte close.
    heif_encoder_set_parameter(encoder, "preset", "fast");
    heif_image *image = nullptr;
    error = heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    if (error.code == heif_error_Ok)
        error = heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
    if (error.code == heif_error_Ok) {
        int stride = 0;
        uint8_t *plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
        for (int y = 0; y < rgb.height(); ++y)
            std::memcpy(plane + qsizetype(y) * stride, rgb.constScanLine(y), size_t(rgb.width()) * 3);
        error = heif_context_encode_image(context.ctx, image, encoder, nullptr, nullptr);
    }
    if (image)
        heif_image_release(image);
    heif_encoder_release(encoder);
    if (error.code != heif_error_Ok)
        return Failure{heifText(error)};
    QByteArray bytes;
    heif_writer writer{1, &writeToBuffer};
    error = heif_context_write(context.ctx, &writer, &bytes);
    if (error.code != heif_error_Ok)
        return Failure{heifText(error)};
    return bytes;
}

Result<Written> writeImage(const QImage &image, const QUuid &projectID, const QUuid &frameID, Date capturedAt,
                           const WritingProcessStorage &storage, bool allowHeic)
{
    if (auto folders = storage.ensureDirectories(projectID); !folders)
        return Failure{folders.error()};
    const auto sizeOf = [](const QString &path) { return QFileInfo(path).size(); };
    if (allowHeic) {
        if (auto heic = encodeHeic(image, 78)) {
            const QString name = WritingProcessStorage::makeFrameFileName(capturedAt, frameID, QStringLiteral("heic"));
            const QString path = storage.frameURL(projectID, name);
            if (AppPaths::writeFileAtomically(path, *heic))
                return Written{name, sizeOf(path)};
        }
    }
    const QString name = WritingProcessStorage::makeFrameFileName(capturedAt, frameID, QStringLiteral("jpg"));
    const QString path = storage.frameURL(projectID, name);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(82);
    if (!writer.canWrite())
        return Failure{QStringLiteral("Unable to create image encoder destination.")};
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888)))
        return Failure{QStringLiteral("Failed to finalize captured screenshot.")};
    if (!AppPaths::writeFileAtomically(path, bytes))
        return Failure{QStringLiteral("Failed to finalize captured screenshot.")};
    return Written{name, sizeOf(path)};
}

QImage load(const QString &path, int maxPixelSize)
{
    if (path.isEmpty())
        return {};
    QImage image;
    if (path.endsWith(QLatin1String(".heic"), Qt::CaseInsensitive)) {
        HeifContext context;
        if (heif_context_read_from_file(context.ctx, QFile::encodeName(path).constData(), nullptr).code != heif_error_Ok)
            return {};
        heif_image_handle *handle = nullptr;
        if (heif_context_get_primary_image_handle(context.ctx, &handle).code != heif_error_Ok)
            return {};
        heif_image *decoded = nullptr;
        if (heif_decode_image(handle, &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr).code
            == heif_error_Ok) {
            int stride = 0;
            const uint8_t *plane = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
            const int w = heif_image_get_width(decoded, heif_channel_interleaved);
            const int h = heif_image_get_height(decoded, heif_channel_interleaved);
            if (plane && w > 0 && h > 0)
                image = QImage(plane, w, h, stride, QImage::Format_RGB888).copy();
            heif_image_release(decoded);
        }
        heif_image_handle_release(handle);
    } else {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        if (maxPixelSize > 0) {
            const QSize size = reader.size();
            if (size.isValid() && std::max(size.width(), size.height()) > maxPixelSize)
                reader.setScaledSize(size.scaled(maxPixelSize, maxPixelSize, Qt::KeepAspectRatio));
        }
        image = reader.read();
    }
    if (!image.isNull() && maxPixelSize > 0 && std::max(image.width(), image.height()) > maxPixelSize)
        image = image.scaled(maxPixelSize, maxPixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace WritingFrameImage
