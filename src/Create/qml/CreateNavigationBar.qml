import QtQuick
import QtQuick.Controls
import Tindrel.Components

// The bar of a screen pushed on the creation stack: back to the previous screen, the title, and
// the screen's confirmation button on the trailing side.
Item {
    id: root
    property string title
    property bool showsBack: true
    default property alias trailing: trailingRow.data
    signal backRequested()

    implicitHeight: 44
    implicitWidth: 320

    AbstractButton {
        id: back
        objectName: "backButton"
        visible: root.showsBack
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: backRow.implicitWidth + 16
        implicitHeight: 30
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Back")
        onClicked: root.backRequested()
        Keys.onReturnPressed: root.backRequested()
        background: Rectangle {
            radius: 8
            color: back.hovered ? TindrelStyle.quaternaryFill : "transparent"
            border.width: back.visualFocus ? 2 : 0
            border.color: TindrelStyle.focusRing
        }
        contentItem: Row {
            id: backRow
            spacing: 4
            leftPadding: 4
            TindrelSymbol { anchors.verticalCenter: parent.verticalCenter; name: "chevron.left"; size: 14; color: TindrelStyle.blue }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Back")
                color: TindrelStyle.blue
                font.pixelSize: TindrelStyle.bodySize
            }
        }
    }
    Text {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 2 * Math.max(back.width, trailingRow.width) - 24)
        text: root.title
        elide: Text.ElideRight
        color: TindrelStyle.ink
        font.pixelSize: TindrelStyle.headlineSize
        font.bold: true
        Accessible.role: Accessible.Heading
    }
    Row {
        id: trailingRow
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
    }
}
