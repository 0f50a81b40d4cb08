#pragma once

#include <QtCore/QString>

#include <libheif/heif.h>

/**
 * The libheif functions the HEIC pictures call, from the library opened at the first HEIC picture:
 * linked into the program, libheif and its four codecs (about 24 MB) would load, and one of them
 * set itself up, with every start of it. Only the area's own sources include this header.
 */
namespace LibHeif {

struct Functions
{
#define TINDREL_LIBHEIF_FUNCTIONS(X) \
    X(heif_check_filetype) \
    X(heif_context_alloc) \
    X(heif_context_encode_image) \
    X(heif_context_free) \
    X(heif_context_get_encoder_for_format) \
    X(heif_context_get_primary_image_handle) \
    X(heif_context_read_from_memory_without_copy) \
    X(heif_context_write) \
    X(heif_decode_image) \
    X(heif_encoder_release) \
    X(heif_encoder_set_lossy_quality) \
    X(heif_encoder_set_parameter) \
    X(heif_image_add_plane) \
    X(heif_image_create) \
    X(heif_image_get_bits_per_pixel_range) \
    X(heif_image_get_height) \
    X(heif_image_get_nclx_color_profile) \
    X(heif_image_get_plane) \
    X(heif_image_get_plane_readonly) \
    X(heif_image_get_width) \
    X(heif_image_handle_get_height) \
    X(heif_image_handle_get_width) \
    X(heif_image_handle_release) \
    X(heif_image_release) \
    X(heif_nclx_color_profile_free)
#define TINDREL_LIBHEIF_MEMBER(name) decltype(&::name) name = nullptr;
    TINDREL_LIBHEIF_FUNCTIONS(TINDREL_LIBHEIF_MEMBER)
#undef TINDREL_LIBHEIF_MEMBER
};

/**
 * Opens libheif once for the life of the process; null when it is missing or lacks a function
 * (`error()` then says which).
 */
[[nodiscard]] const Functions *functions();

/** Why `functions()` is null; empty once it is open. */
[[nodiscard]] QString error();

} // namespace LibHeif
