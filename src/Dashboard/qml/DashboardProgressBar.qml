import QtQuick
import Tindrel.Components

// A thin rounded bar of a fraction from 0 to 1.
Rectangle {
    id: bar
    property real value: 0
    property color tint: TindrelStyle.blue
    implicitHeight: 6
    radius: 3
    color: TindrelStyle.quaternaryFill
    Accessible.role: Accessible.ProgressBar
    Rectangle {
        width: parent.width * Math.max(0, Math.min(1, bar.value))
        height: parent.height
        radius: parent.radius
        color: bar.tint
    }
}
