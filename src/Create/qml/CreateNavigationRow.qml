import QtQuick
import QtQuick.Controls
import Tindrel.Components

// A row that opens an editor: symbol and label, the current summary and a chevron.
AbstractButton {
    id: root
    property string title
    property string symbol
    property string summary
    implicitHeight: 32
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: summary
    Keys.onReturnPressed: if (enabled) clicked()

    background: Rectangle {
        radius: 8
        color: root.hovered && root.enabled ? TindrelStyle.quaternaryFill : "transparent"
        border.width: root.visualFocus ? 2 : 0
        border.color: TindrelStyle.focusRing
    }
    contentItem: Item {
        Row {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            TindrelSymbol { anchors.verticalCenter: parent.verticalCenter; name: root.symbol; size: 16; color: TindrelStyle.ink }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                color: TindrelStyle.ink
                font.pixelSize: TindrelStyle.headlineSize + 1
                font.bold: true
            }
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            TindrelText {
                anchors.verticalCenter: parent.verticalCenter
                text: root.summary
                color: TindrelStyle.secondaryText
                font.pixelSize: TindrelStyle.captionSize + 1
                font.weight: Font.DemiBold
            }
            TindrelSymbol {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.enabled
                name: "chevron.right"
                size: 11
                color: TindrelStyle.secondaryText
            }
        }
    }
}
