#pragma once

#include <QtCore/QPoint>
#include <QtGui/QImage>

#include <cstdint>

/**
 * The video export's pictures in 8-bit planar Y′CbCr 4:2:0, BT.709 with limited range as the
 * stream is tagged: the conversion from what a decoder hands out, and the watermark laid over.
 */
namespace WritingYuvPicture {

/** Three planes (Y, Cb, Cr) of a picture of even width and height; not owned. */
struct Planes
{
    const uint8_t *data[3] = {};
    int stride[3] = {};
};

struct MutablePlanes
{
    uint8_t *data[3] = {};
    int stride[3] = {};
};

/** A Y′CbCr matrix by its red and blue luma weights, and its range. */
struct Matrix
{
    double kr = 0.2126;
    double kb = 0.0722;
    bool fullRange = false;
};

inline constexpr Matrix bt601Full{0.299, 0.114, true};
inline constexpr Matrix bt709Limited{0.2126, 0.0722, false};

/** `source` (width × height, 4:2:0 in matrix `from`) into `target` as BT.709 limited range. */
void convert(const Planes &source, Matrix from, const MutablePlanes &target, int width, int height);

/**
 * `layer` (premultiplied ARGB, as QPainter draws it) composited source-over onto the picture with its
 * top-left at `origin`, both even; whatever falls outside width × height is left out.
 */
void blendOver(const MutablePlanes &target, int width, int height, const QImage &layer, QPoint origin);

} // namespace WritingYuvPicture
