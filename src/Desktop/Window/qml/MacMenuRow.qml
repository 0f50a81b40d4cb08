import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// One row of a menu card: plain, the whole row clickable, highlighted while hovered or focused.
AbstractButton {
    id: row
    property string symbol
    property string trailingText
    property bool showsChevron: true
    default property alias leading: leadingRow.data

    Layout.fillWidth: true
    implicitHeight: Math.max(leadingRow.implicitHeight, 18) + 18
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.MenuItem
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: 9
        color: row.hovered || row.visualFocus ? Qt.rgba(TindrelStyle.ink.r, TindrelStyle.ink.g, TindrelStyle.ink.b, 0.07)
                                              : "transparent"
        TindrelFocusRing { radius: 11; shown: row.visualFocus }
    }
    contentItem: RowLayout {
        spacing: 8
        Item {
            Layout.leftMargin: 10
            implicitWidth: leadingRow.implicitWidth
            implicitHeight: leadingRow.implicitHeight
            Row {
                id: leadingRow
                spacing: 8
                TindrelSymbol {
                    visible: row.symbol.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    name: row.symbol
                    size: 16
                    color: TindrelStyle.primaryText
                }
                TindrelText {
                    visible: row.text.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.text
                }
            }
        }
        Item { Layout.fillWidth: true }
        TindrelText {
            visible: row.trailingText.length > 0
            text: row.trailingText
            color: TindrelStyle.secondaryText
            font.pixelSize: TindrelStyle.captionSize
        }
        TindrelSymbol {
            Layout.rightMargin: 10
            visible: row.showsChevron
            name: "chevron.right"
            size: 11
            color: TindrelStyle.secondaryText
        }
    }
}
