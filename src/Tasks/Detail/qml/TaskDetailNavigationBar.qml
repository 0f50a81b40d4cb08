import QtQuick
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Tasks.Detail

// The bar above a detail page: "Back", the page's title and the page's own buttons.
Rectangle {
    id: bar
    property string title
    default property alias trailing: trailingRow.data
    signal back()

    implicitHeight: 48
    color: "transparent"

    TaskDetailToolButton {
        id: backButton
        objectName: "detailBack"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Back")
        symbol: "chevron.left"
        onClicked: bar.back()
    }
    TindrelText {
        anchors.centerIn: parent
        text: bar.title
        font.pixelSize: TindrelStyle.bodySize
        font.weight: Font.DemiBold
        Accessible.role: Accessible.Heading
    }
    Row {
        id: trailingRow
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: TindrelStyle.quaternaryFill
    }
}
