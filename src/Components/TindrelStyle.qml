pragma Singleton
import QtQuick
import Tindrel.Theme

// The colours and text sizes the components draw with: the application's palette, resolved for
// its appearance, and the desktop's semantic colours beside it.
QtObject {
    readonly property bool dark: Theme.dark

    function pair(light, darkColor) { return dark ? darkColor : light }

    readonly property color onAccent: Theme.onAccent
    readonly property color blue: Theme.blue
    readonly property color green: Theme.green
    readonly property color deepGreen: Theme.deepGreen
    readonly property color ink: Theme.ink
    readonly property color buttonStroke: Theme.buttonStroke
    readonly property color controlFill: Theme.controlFill
    readonly property color controlStroke: Theme.controlStroke
    readonly property color glassTint: Theme.glassTint

    // The desktop's own semantic colours.
    readonly property color windowBackground: pair("#ececec", "#262628")
    readonly property color controlBackground: pair("#ffffff", "#1e1e1e")
    readonly property color primaryText: pair(Qt.rgba(0, 0, 0, 0.85), Qt.rgba(1, 1, 1, 0.85))
    readonly property color secondaryText: pair(Qt.rgba(0, 0, 0, 0.50), Qt.rgba(1, 1, 1, 0.55))
    readonly property color quaternaryFill: pair(Qt.rgba(0, 0, 0, 0.10), Qt.rgba(1, 1, 1, 0.10))
    readonly property color regularMaterial: pair(Qt.rgba(1, 1, 1, 0.86), Qt.rgba(0.30, 0.30, 0.32, 0.86))
    readonly property color focusRing: pair(Qt.rgba(0.18, 0.43, 0.93, 0.9), Qt.rgba(0.42, 0.65, 1.0, 0.95))

    // Text styles, in points.
    readonly property real bodySize: 13
    readonly property real calloutSize: 12
    readonly property real headlineSize: 13
    readonly property real subheadlineSize: 11.5
    readonly property real captionSize: 10.5
    readonly property real caption2Size: 10
    readonly property real title3Size: 15
}
