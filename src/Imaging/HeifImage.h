#pragma once

#include "Platform/Result.h"

#include <QtCore/QByteArray>
#include <QtCore/QSize>
#include <QtGui/QImage>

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

} // namespace HeifImage
