import QtQuick
import QtQuick.Controls
import Tindrel.Components

// A round or capsule button on the window's glass: a symbol, an optional title and a chevron.
// Given less than its natural width (a narrow composer), the title truncates and the symbol and
// chevron keep their place, so nothing is drawn outside the capsule.
AbstractButton {
    id: button
    property string symbol
    property real symbolSize: 13
    property string title
    property real titleSize: 12
    property bool chevron: false
    property bool round: title.length === 0 && !chevron
    property bool dark: TindrelStyle.dark
    property color tint: dark ? "white" : TindrelStyle.primaryText
    property string help
    property real maximumTitleWidth: 1e6
    /** The width with the title cut to nothing: what a layout may shrink the capsule to. */
    readonly property real minimumWidth: round ? implicitWidth : leftPadding + rightPadding + fixedWidth
    readonly property real fixedWidth: (symbolIcon.visible ? symbolIcon.width : 0) + (chevronIcon.visible ? chevronIcon.width : 0)
                                       + row.spacing * ((symbolIcon.visible ? 1 : 0) + (chevronIcon.visible ? 1 : 0) - (titleText.visible ? 0 : 1))
    implicitHeight: round ? 30 : 28
    leftPadding: round ? 0 : 10
    rightPadding: round ? 0 : 10
    implicitWidth: round ? 30 : leftPadding + rightPadding + fixedWidth + (titleText.visible ? Math.min(titleText.implicitWidth, maximumTitleWidth) : 0)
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
        clip: !button.round
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 4
            TindrelSymbol { id: symbolIcon; visible: button.symbol.length > 0; name: button.symbol; size: button.symbolSize; color: button.tint; anchors.verticalCenter: parent.verticalCenter }
            TindrelText {
                id: titleText
                objectName: "glassTitle"
                visible: button.title.length > 0
                text: button.title
                width: Math.max(0, Math.min(implicitWidth, button.maximumTitleWidth, button.availableWidth - button.fixedWidth))
                elide: Text.ElideRight
                maximumLineCount: 1
                color: button.tint
                font.pixelSize: button.titleSize
                font.weight: Font.Medium
                anchors.verticalCenter: parent.verticalCenter
            }
            TindrelSymbol { id: chevronIcon; visible: button.chevron; name: "chevron.down"; size: 9; color: button.tint; opacity: 0.75; anchors.verticalCenter: parent.verticalCenter }
        }
    }
}
