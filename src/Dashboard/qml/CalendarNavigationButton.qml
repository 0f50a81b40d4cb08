import QtQuick
import QtQuick.Controls
import Tindrel.Components

// A round previous/next button of the month calendar.
AbstractButton {
    id: root
    property string systemImage
    property string accessibilityTitle

    implicitWidth: 34
    implicitHeight: 34
    hoverEnabled: true
    Accessible.name: accessibilityTitle
    ToolTip.visible: hovered
    ToolTip.text: accessibilityTitle
    ToolTip.delay: 600

    contentItem: Item {
        TindrelSymbol { anchors.centerIn: parent; name: root.systemImage; size: 11; color: TindrelStyle.ink }
    }
    background: Rectangle {
        radius: width / 2
        color: TindrelStyle.controlFill
        border.width: 1
        border.color: TindrelStyle.controlStroke
        opacity: root.down ? 0.7 : 1
    }
}
