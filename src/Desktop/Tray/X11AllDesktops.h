#pragma once

class QWindow;

/**
 * Asks an X11 window manager to show a window on every virtual desktop (EWMH's desktop
 * 0xFFFFFFFF and the sticky state): on the window before it maps and again once shown. Does
 * nothing outside X11; a manager without desktops ignores it.
 */
namespace X11AllDesktops {

void apply(QWindow *window);
/** The window's `_NET_WM_DESKTOP`, when it has one (tests read what was asked). */
[[nodiscard]] long desktopOf(QWindow *window);

} // namespace X11AllDesktops
