import QtQuick
import Tindrel.Components

// The priority badge: its symbol and title on a capsule of its tint.
Rectangle {
    id: pill
    property string title
    property string symbol
    property color tint: TindrelStyle.blue

    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 14
    radius: height / 2
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.12)
    Accessible.role: Accessible.StaticText
    Accessible.name: title

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        TindrelSymbol { name: pill.symbol; size: TindrelStyle.captionSize; color: pill.tint; anchors.verticalCenter: parent.verticalCenter }
        TindrelText {
            text: pill.title
            color: pill.tint
            font.pixelSize: TindrelStyle.captionSize
            font.weight: Font.Bold
        }
    }
}
