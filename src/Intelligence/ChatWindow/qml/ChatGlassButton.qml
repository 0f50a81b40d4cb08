import QtQuick
import QtQuick.Controls
import Tindrel.Components

// A round or capsule button on the window's glass: a symbol, an optional title and a chevron.
AbstractButton {
    id: button
    property string symbol
    property real symbolSize: 13
    property string title
    property bool chevron: false
    property bool round: title.length === 0
    property bool dark: TindrelStyle.dark
    property color tint: dark ? "white" : TindrelStyle.primaryText
    property string help
    property real maximumTitleWidth: 1e6
    implicitHeight: round ? 30 : 28
    implicitWidth: round ? 30 : row.implicitWidth + 16
    hoverEnabled: true
    ToolTip.visible: help.length > 0 && hovered
    ToolTip.text: help
    ToolTip.delay: 600
    Accessible.name: help.length > 0 ? help : title
    background: Rectangle {
        radius: height / 2
        color: button.dark ? Qt.rgba(1, 1, 1, button.down ? 0.16 : button.hovered ? 0.12 : 0.08)
                           : Qt.rgba(0, 0, 0, button.down ? 0.10 : button.hovered ? 0.07 : 0.04)
        border.width: 0.5
        border.color: button.dark ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(0, 0, 0, 0.08)
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 4
            TindrelSymbol { visible: button.symbol.length > 0; name: button.symbol; size: button.symbolSize; color: button.tint; anchors.verticalCenter: parent.verticalCenter }
            TindrelText { visible: button.title.length > 0; text: button.title; width: Math.min(implicitWidth, button.maximumTitleWidth); elide: Text.ElideRight; color: button.tint; font.pixelSize: 12; font.weight: Font.Medium; anchors.verticalCenter: parent.verticalCenter }
            TindrelSymbol { visible: button.chevron; name: "chevron.down"; size: 9; color: button.tint; opacity: 0.75; anchors.verticalCenter: parent.verticalCenter }
        }
    }
}
