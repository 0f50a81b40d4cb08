import QtQuick
import Tindrel.Theme

// The glass under the assistant's floating surfaces: a dark, cool translucent pane with a faint
// light edge, as clear glass over a dark desktop reads. Solid when the desktop asks for higher
// contrast, so nothing behind the panel shows through its text.
Rectangle {
    property real cornerRadius: 28
    property bool reduceTransparency: Theme.reduceTransparency
    radius: cornerRadius
    color: Qt.rgba(0.50, 0.52, 0.57, reduceTransparency ? 1 : 0.92)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.16)
}
