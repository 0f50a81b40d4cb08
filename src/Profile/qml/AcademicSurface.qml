import QtQuick
import Tindrel.Components

// The card surface of the academic records: a rounded control-background box with a hairline edge.
Rectangle {
    radius: 10
    color: TindrelStyle.controlBackground
    border.width: 0.5
    border.color: Qt.rgba(TindrelStyle.primaryText.r, TindrelStyle.primaryText.g, TindrelStyle.primaryText.b, 0.45 * 0.35)
}
