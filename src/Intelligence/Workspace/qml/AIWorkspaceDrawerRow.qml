import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// One navigation row of the AI drawer: an icon and a title on a rounded fill while selected.
AbstractButton {
    id: row
    property string symbol
    property bool isSelected: false
    Layout.fillWidth: true
    implicitHeight: 32
    hoverEnabled: true
    Accessible.name: text
    background: Rectangle {
        radius: 8
        color: row.isSelected ? Qt.rgba(TindrelStyle.blue.r, TindrelStyle.blue.g, TindrelStyle.blue.b, TindrelStyle.dark ? 0.20 : 0.12)
                              : row.hovered ? TindrelStyle.quaternaryFill : "transparent"
    }
    contentItem: RowLayout {
        spacing: 9
        Item {
            Layout.leftMargin: 10
            implicitWidth: 18
            implicitHeight: 18
            TindrelSymbol {
                anchors.centerIn: parent
                name: row.symbol
                size: 14
                color: row.isSelected ? TindrelStyle.blue : TindrelStyle.secondaryText
            }
        }
        TindrelText {
            Layout.fillWidth: true
            Layout.rightMargin: 10
            text: row.text
            elide: Text.ElideRight
            font.pixelSize: 13
            font.weight: row.isSelected ? Font.DemiBold : Font.Normal
            color: row.isSelected ? TindrelStyle.primaryText : TindrelStyle.secondaryText
        }
    }
}
