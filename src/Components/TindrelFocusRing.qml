import QtQuick

// The one keyboard-focus mark of the application: a ring in the focus colour just outside the
// control, with a thin ring of the window colour inside it so it shows on accent-filled controls
// too. Place it in a control (or its background) and bind `shown` to the control's visualFocus.
Rectangle {
    id: ring
    property bool shown: false

    anchors.fill: parent
    anchors.margins: -3
    radius: 6
    color: "transparent"
    border.width: 2.5
    border.color: TindrelStyle.focusRing
    visible: shown
    z: 100

    Rectangle {
        anchors.fill: parent
        anchors.margins: ring.border.width
        radius: Math.max(0, ring.radius - ring.border.width)
        color: "transparent"
        border.width: 1
        border.color: TindrelStyle.windowBackground
    }
}
