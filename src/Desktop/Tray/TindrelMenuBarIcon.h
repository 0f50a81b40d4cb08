#pragma once

#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtGui/QPainterPath>

/** The tray item's glyph: four rows of rounded bars, tilted, drawn at any size without image files. */
namespace TindrelMenuBarIcon {

/** The glyph as a symbolic icon of the desktop's icon theme, which hosts that tint icons recolour. */
inline constexpr char symbolicName[] = "com.quelmarsh.tindrel-symbolic";

/** What the panel behind the item is known to look like. */
enum class Panel {
    dark,
    light,
    /** Nothing says: the glyph must read on a dark and on a light panel alike. */
    unknown,
};

/** The glyph fitted into a 22 × 18 box (at most 21 × 17), y downwards. */
[[nodiscard]] QPainterPath path();
/** The glyph in one colour, at the sizes a tray asks for. */
[[nodiscard]] QIcon icon(const QColor &color);
/** The glyph for `panel`: light ink on a dark one, dark on a light one, outlined where unknown. */
[[nodiscard]] QIcon glyph(Panel panel);
/**
 * What the tray item shows: the theme's symbolic icon by name where the host tints named icons
 * (a StatusNotifierItem host) and the theme has it, else the drawn glyph. Such a host may sit in
 * a bar of any colour, so its drawn glyph is the outlined one.
 */
[[nodiscard]] QIcon trayIcon(Panel panel, bool hostTintsNamedIcons);

} // namespace TindrelMenuBarIcon
