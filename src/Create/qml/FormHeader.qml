import QtQuick
import Tindrel.Components
import Tindrel.Create

// The head of the full form: the type's symbol on its colour, its name and "New Task".
Row {
    id: root
    property string type
    readonly property var info: TaskCreation.typeInfo(type)
    readonly property color tint: TindrelStyle.pair(info.tintLight, info.tintDark)
    spacing: 14

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 52
        height: 52
        radius: 16
        color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.12)
        TindrelSymbol { anchors.centerIn: parent; name: root.info.symbol || ""; size: 24; color: root.tint }
    }
    Column {
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 52 - root.spacing - 12
        spacing: 4
        Text {
            width: parent.width
            text: root.info.title || ""
            wrapMode: Text.WordWrap
            color: TindrelStyle.ink
            font.pixelSize: 32
            font.bold: true
            Accessible.role: Accessible.Heading
        }
        Text {
            text: qsTr("New Task")
            color: TindrelStyle.secondaryText
            font.pixelSize: TindrelStyle.calloutSize + 1
            font.weight: Font.Medium
        }
    }
}
