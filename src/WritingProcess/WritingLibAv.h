#pragma once

#include <QtCore/QString>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

/**
 * The libav functions the video export calls, from libraries opened at the first export: linked
 * into the program, they and the seventy-odd libraries they need would load with every start of it.
 * Only the area's own sources include this header.
 */
namespace WritingLibAv {

struct Functions
{
#define TINDREL_LIBAV_FUNCTIONS(X) \
    X(av_dict_free) \
    X(av_dict_set) \
    X(av_frame_alloc) \
    X(av_frame_clone) \
    X(av_frame_free) \
    X(av_frame_get_buffer) \
    X(av_frame_is_writable) \
    X(av_frame_unref) \
    X(av_interleaved_write_frame) \
    X(av_log_set_level) \
    X(av_opt_set) \
    X(av_packet_alloc) \
    X(av_packet_free) \
    X(av_packet_rescale_ts) \
    X(av_packet_unref) \
    X(av_strerror) \
    X(av_write_trailer) \
    X(avcodec_alloc_context3) \
    X(avcodec_find_decoder) \
    X(avcodec_find_encoder_by_name) \
    X(avcodec_free_context) \
    X(avcodec_open2) \
    X(avcodec_parameters_from_context) \
    X(avcodec_receive_frame) \
    X(avcodec_receive_packet) \
    X(avcodec_send_frame) \
    X(avcodec_send_packet) \
    X(avformat_alloc_output_context2) \
    X(avformat_free_context) \
    X(avformat_new_stream) \
    X(avformat_write_header) \
    X(avio_closep) \
    X(avio_open) \
    X(sws_freeContext) \
    X(sws_getCoefficients) \
    X(sws_getContext) \
    X(sws_scale) \
    X(sws_setColorspaceDetails)
#define TINDREL_LIBAV_MEMBER(name) decltype(&::name) name = nullptr;
    TINDREL_LIBAV_FUNCTIONS(TINDREL_LIBAV_MEMBER)
#undef TINDREL_LIBAV_MEMBER
};

/** Opens the libraries once (later calls return the same answer); the reason when they cannot be. */
[[nodiscard]] QString open();
/** The opened functions; only after `open` has succeeded. */
[[nodiscard]] const Functions &functions();
/** libav's text for an error code. */
[[nodiscard]] QString errorText(int code);

} // namespace WritingLibAv
