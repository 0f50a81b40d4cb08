#include "Imaging/HeifImage.h"

#include "Imaging/LibHeif.h"

#include <algorithm>
#include <cstring>

namespace {

/** The opened library; every caller has checked `LibHeif::functions()` first. */
const LibHeif::Functions &lib() { return *LibHeif::functions(); }

struct HeifContext
{
    heif_context *ctx = lib().heif_context_alloc();
    HeifContext() = default;
    HeifContext(const HeifContext &) = delete;
    HeifContext &operator=(const HeifContext &) = delete;
    ~HeifContext() { lib().heif_context_free(ctx); }
};

heif_error appendToBuffer(heif_context *, const void *data, size_t size, void *userdata)
{
    static_cast<QByteArray *>(userdata)->append(static_cast<const char *>(data), qsizetype(size));
    return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

QString heifErrorText(const heif_error &error)
{
    return QString::fromUtf8(error.message ? error.message : "libheif error");
}

} // namespace

namespace HeifImage {

bool isHeif(const QByteArray &head)
{
    if (head.size() < 12 || head.mid(4, 4) != "ftyp" || !LibHeif::functions())
        return false;
    return lib().heif_check_filetype(reinterpret_cast<const uint8_t *>(head.constData()), int(std::min<qsizetype>(head.size(), 64)))
        != heif_filetype_no;
}

bool canEncode()
{
    if (!LibHeif::functions())
        return false;
    HeifContext context;
    heif_encoder *encoder = nullptr;
    const heif_error error = lib().heif_context_get_encoder_for_format(context.ctx, heif_compression_HEVC, &encoder);
    if (encoder)
        lib().heif_encoder_release(encoder);
    return error.code == heif_error_Ok;
}

Result<QByteArray> encode(const QImage &source, int quality)
{
    if (!LibHeif::functions())
        return Failure{LibHeif::error()};
    const QImage rgb = source.convertToFormat(QImage::Format_RGB888);
    HeifContext context;
    heif_encoder *encoder = nullptr;
    heif_error error = lib().heif_context_get_encoder_for_format(context.ctx, heif_compression_HEVC, &encoder);
    if (error.code != heif_error_Ok)
        return Failure{heifErrorText(error)};
    lib().heif_encoder_set_lossy_quality(encoder, quality);
    // A screenshot a minute must stay a few percent of one core; "fast" keeps the quality per byte close.
    lib().heif_encoder_set_parameter(encoder, "preset", "fast");
    heif_image *image = nullptr;
    error = lib().heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    if (error.code == heif_error_Ok)
        error = lib().heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
    if (error.code == heif_error_Ok) {
        int stride = 0;
        uint8_t *plane = lib().heif_image_get_plane(image, heif_channel_interleaved, &stride);
        for (int y = 0; y < rgb.height(); ++y)
            std::memcpy(plane + qsizetype(y) * stride, rgb.constScanLine(y), size_t(rgb.width()) * 3);
        error = lib().heif_context_encode_image(context.ctx, image, encoder, nullptr, nullptr);
    }
    if (image)
        lib().heif_image_release(image);
    lib().heif_encoder_release(encoder);
    if (error.code != heif_error_Ok)
        return Failure{heifErrorText(error)};
    QByteArray bytes;
    heif_writer writer{1, &appendToBuffer};
    error = lib().heif_context_write(context.ctx, &writer, &bytes);
    if (error.code != heif_error_Ok)
        return Failure{heifErrorText(error)};
    return bytes;
}

QImage decode(const QByteArray &data, int maxSide, int refuseAbove)
{
    if (!LibHeif::functions())
        return {};
    HeifContext context;
    if (lib().heif_context_read_from_memory_without_copy(context.ctx, data.constData(), size_t(data.size()), nullptr).code
        != heif_error_Ok)
        return {};
    heif_image_handle *handle = nullptr;
    if (lib().heif_context_get_primary_image_handle(context.ctx, &handle).code != heif_error_Ok)
        return {};
    QImage image;
    // The handle's size is the stored picture's, rotation included; nothing is decoded yet.
    const int width = lib().heif_image_handle_get_width(handle);
    const int height = lib().heif_image_handle_get_height(handle);
    const bool refused = width <= 0 || height <= 0 || (refuseAbove > 0 && (width > refuseAbove || height > refuseAbove));
    heif_image *decoded = nullptr;
    if (!refused
        && lib().heif_decode_image(handle, &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr).code
            == heif_error_Ok) {
        int stride = 0;
        const uint8_t *plane = lib().heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
        const int w = lib().heif_image_get_width(decoded, heif_channel_interleaved);
        const int h = lib().heif_image_get_height(decoded, heif_channel_interleaved);
        if (plane && w > 0 && h > 0)
            image = QImage(plane, w, h, stride, QImage::Format_RGB888).copy();
        lib().heif_image_release(decoded);
    }
    lib().heif_image_handle_release(handle);
    if (!image.isNull() && maxSide > 0 && std::max(image.width(), image.height()) > maxSide)
        image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

std::optional<Planar> decodePlanar(const QByteArray &data)
{
    if (!LibHeif::functions())
        return std::nullopt;
    HeifContext context;
    if (lib().heif_context_read_from_memory_without_copy(context.ctx, data.constData(), size_t(data.size()), nullptr).code
        != heif_error_Ok)
        return std::nullopt;
    heif_image_handle *handle = nullptr;
    if (lib().heif_context_get_primary_image_handle(context.ctx, &handle).code != heif_error_Ok)
        return std::nullopt;
    heif_image *decoded = nullptr;
    const heif_error error = lib().heif_decode_image(handle, &decoded, heif_colorspace_YCbCr, heif_chroma_420, nullptr);
    lib().heif_image_handle_release(handle);
    if (error.code != heif_error_Ok)
        return std::nullopt;
    const std::shared_ptr<heif_image> image(decoded, lib().heif_image_release);
    Planar planar;
    // Without a colour box libheif reads and writes BT.601 at full range: the same is assumed here.
    heif_color_profile_nclx *nclx = nullptr;
    if (lib().heif_image_get_nclx_color_profile(image.get(), &nclx).code == heif_error_Ok && nclx) {
        const auto matrix = nclx->matrix_coefficients;
        planar.fullRange = nclx->full_range_flag != 0;
        const bool known = matrix == heif_matrix_coefficients_ITU_R_BT_709_5
            || matrix == heif_matrix_coefficients_ITU_R_BT_601_6 || matrix == heif_matrix_coefficients_ITU_R_BT_470_6_System_B_G
            || matrix == heif_matrix_coefficients_unspecified;
        if (matrix == heif_matrix_coefficients_ITU_R_BT_709_5) {
            planar.kr = 0.2126;
            planar.kb = 0.0722;
        }
        lib().heif_nclx_color_profile_free(nclx);
        if (!known)
            return std::nullopt;
    }
    const heif_channel channels[3] = {heif_channel_Y, heif_channel_Cb, heif_channel_Cr};
    for (int i = 0; i < 3; ++i) {
        planar.data[i] = lib().heif_image_get_plane_readonly(image.get(), channels[i], &planar.stride[i]);
        if (!planar.data[i] || lib().heif_image_get_bits_per_pixel_range(image.get(), channels[i]) != 8)
            return std::nullopt;
    }
    planar.width = lib().heif_image_get_width(image.get(), heif_channel_Y);
    planar.height = lib().heif_image_get_height(image.get(), heif_channel_Y);
    if (planar.width <= 0 || planar.height <= 0)
        return std::nullopt;
    // The picture owns its planes; the context and the file's bytes may go.
    planar.owner = image;
    return planar;
}

} // namespace HeifImage
