import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// One action row of the header's popovers: a symbol in an 18-point column and a title, with no
// background of its own. A destructive row is drawn in red.
AbstractButton {
    id: row
    property string symbol
    property string title
    property bool destructive: false
    readonly property color tone: destructive ? TindrelStyle.pair("#d0342c", "#ff6961") : TindrelStyle.primaryText
    Layout.fillWidth: true
    implicitWidth: content.implicitWidth + 20
    implicitHeight: content.implicitHeight + 14
    hoverEnabled: true
    Accessible.name: title
    contentItem: Item {
        Row {
            id: content
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 9
            Item {
                width: 18; height: 18
                TindrelSymbol { anchors.centerIn: parent; name: row.symbol; size: 13; color: row.destructive ? row.tone : TindrelStyle.secondaryText }
            }
            TindrelText {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, row.width - 20 - 18 - 9)
                text: row.title
                elide: Text.ElideRight
                color: row.tone
                font.pixelSize: 13
                font.weight: Font.Medium
            }
        }
    }
}
