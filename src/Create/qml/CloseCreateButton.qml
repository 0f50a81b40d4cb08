import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.Theme

// The round close button of the creation sheet.
AbstractButton {
    id: root
    implicitWidth: 42
    implicitHeight: 42
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Close")
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: width / 2
        color: Theme.glassFill
        border.width: 1
        border.color: Theme.glassStroke
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Theme.glassTint
            opacity: root.pressed ? 1 : (root.hovered ? 0.7 : 0.4)
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: TindrelStyle.focusRing
            visible: root.visualFocus
        }
    }
    contentItem: Item {
        TindrelSymbol { anchors.centerIn: parent; name: "xmark"; size: 15; color: TindrelStyle.ink }
    }
}
