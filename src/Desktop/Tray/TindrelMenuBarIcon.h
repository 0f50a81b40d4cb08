#pragma once

#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtGui/QPainterPath>

/** The tray item's glyph: four rows of rounded bars, tilted, drawn at any size without image files. */
namespace TindrelMenuBarIcon {

/** The glyph fitted into a 22 × 18 box (at most 21 × 17), y downwards. */
[[nodiscard]] QPainterPath path();
/** The glyph in one colour, at the sizes a tray asks for. */
[[nodiscard]] QIcon icon(const QColor &color);

} // namespace TindrelMenuBarIcon
