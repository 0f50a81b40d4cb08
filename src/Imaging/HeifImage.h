#pragma once

#include "Platform/Result.h"

#include <QtCore/QByteArray>
#include <QtCore/QSize>
#include <QtGui/QImage>

#include <cstdint>
#include <memory>
#include <optional>

/** HEIC pictures through libheif: the recorder's frames and the photos a student attaches. */
namespace HeifImage {

/** Whether `head` (the first bytes of a file) starts an HEIF file: an 'ftyp' box of an HEIF brand. */
[[nodiscard]] bool isHeif(const QByteArray &head);

/** Whether this build can write HEIC (libheif with an HEVC encoder). */
[[nodiscard]] bool canEncode();

/** HEVC-coded HEIC of `image` at `quality` (0–100). */
[[nodiscard]] Result<QByteArray> encode(const QImage &image, int quality);

/**
 * The primary picture of `data`, its rotation and mirroring applied, scaled down to at most
 * `maxSide` pixels on its longer side (0: full size). The size is read from the header first: a
 * picture with a side over `refuseAbove` (0: no limit) is refused before a pixel is decoded.
 * Null when unreadable or refused.
 */
[[nodiscard]] QImage decode(const QByteArray &data, int maxSide = 0, int refuseAbove = 0);

/** A picture as the HEVC decoder gives it: Y′CbCr 4:2:0 planes and the matrix they are coded in. */
struct Planar
{
    std::shared_ptr<const void> owner;
    const uint8_t *data[3] = {};
    int stride[3] = {};
    int width = 0;
    int height = 0;
    /** Red and blue luma weights of the matrix (BT.601 or BT.709), and whether the range is full. */
    double kr = 0.299;
    double kb = 0.114;
    bool fullRange = true;
};

/**
 * The primary picture of `data` as 4:2:0 planes, its rotation and mirroring applied, without the
 * trip through RGB; nothing when unreadable or coded in a matrix other than BT.601 or BT.709.
 */
[[nodiscard]] std::optional<Planar> decodePlanar(const QByteArray &data);

} // namespace HeifImage
