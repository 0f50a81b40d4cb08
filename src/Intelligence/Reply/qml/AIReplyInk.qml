import QtQuick
import Tindrel.Components

// The colours a reply is drawn in. A host whose ground is always dark (the floating panel's black
// glass) sets `dark` whatever the window's theme, so the reply never takes the light palette's
// near-black there; elsewhere it follows the application's appearance.
QtObject {
    property bool dark: TindrelStyle.dark
    readonly property color primaryText: dark ? Qt.rgba(1, 1, 1, 0.85) : Qt.rgba(0, 0, 0, 0.85)
    readonly property color secondaryText: dark ? Qt.rgba(1, 1, 1, 0.55) : Qt.rgba(0, 0, 0, 0.50)
    readonly property color accent: dark ? Qt.rgba(0.42, 0.65, 1.0, 1) : Qt.rgba(0.18, 0.43, 0.93, 1)
    /** The palette's ink at `opacity`: grounds, rules and borders. */
    function ink(opacity) { return dark ? Qt.rgba(0.92, 0.95, 0.98, opacity) : Qt.rgba(0.08, 0.11, 0.16, opacity) }
}
