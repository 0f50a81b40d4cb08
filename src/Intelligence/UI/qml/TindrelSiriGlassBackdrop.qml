import QtQuick

// The glass under the assistant's floating surfaces: a dark, cool translucent pane with a faint
// light edge, as clear glass over a dark desktop reads.
Rectangle {
    property real cornerRadius: 28
    radius: cornerRadius
    color: Qt.rgba(0.50, 0.52, 0.57, 0.92)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.16)
}
