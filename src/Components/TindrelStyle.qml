pragma Singleton
import QtQuick

// The colours and text sizes the components draw with, resolved for `dark`.
// The shell binds `dark` to the application's appearance.
QtObject {
    property bool dark: false

    function pair(light, darkColor) { return dark ? darkColor : light }

    readonly property color onAccent: pair("#ffffff", Qt.rgba(0.03, 0.06, 0.08, 1))
    readonly property color blue: pair(Qt.rgba(0.18, 0.43, 0.93, 1), Qt.rgba(0.42, 0.65, 1.0, 1))
    readonly property color green: pair(Qt.rgba(0.10, 0.64, 0.52, 1), Qt.rgba(0.28, 0.82, 0.70, 1))
    readonly property color deepGreen: pair(Qt.rgba(0.02, 0.42, 0.36, 1), Qt.rgba(0.46, 0.88, 0.80, 1))
    readonly property color ink: pair(Qt.rgba(0.08, 0.11, 0.16, 1), Qt.rgba(0.92, 0.95, 0.98, 1))
    readonly property color buttonStroke: pair(Qt.rgba(1, 1, 1, 0.34), Qt.rgba(1, 1, 1, 0.24))
    readonly property color controlFill: pair(Qt.rgba(1, 1, 1, 0.60), Qt.rgba(1, 1, 1, 0.11))
    readonly property color controlStroke: pair(Qt.rgba(1, 1, 1, 0.72), Qt.rgba(1, 1, 1, 0.18))
    readonly property color glassTint: pair(Qt.rgba(1, 1, 1, 0.16), Qt.rgba(1, 1, 1, 0.10))

    // The desktop's own semantic colours.
    readonly property color windowBackground: pair("#ececec", "#262628")
    readonly property color controlBackground: pair("#ffffff", "#1e1e1e")
    readonly property color primaryText: pair(Qt.rgba(0, 0, 0, 0.85), Qt.rgba(1, 1, 1, 0.85))
    readonly property color secondaryText: pair(Qt.rgba(0, 0, 0, 0.50), Qt.rgba(1, 1, 1, 0.55))
    readonly property color quaternaryFill: pair(Qt.rgba(0, 0, 0, 0.10), Qt.rgba(1, 1, 1, 0.10))
    readonly property color regularMaterial: pair(Qt.rgba(1, 1, 1, 0.86), Qt.rgba(0.30, 0.30, 0.32, 0.86))
    readonly property color focusRing: pair(Qt.rgba(0.18, 0.43, 0.93, 0.55), Qt.rgba(0.42, 0.65, 1.0, 0.65))

    // Text styles, in points.
    readonly property real bodySize: 13
    readonly property real calloutSize: 12
    readonly property real headlineSize: 13
    readonly property real subheadlineSize: 11.5
    readonly property real captionSize: 10.5
    readonly property real caption2Size: 10
    readonly property real title3Size: 15
}
