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
    // From what the button holds, not from its parts' effective visibility: a hidden button keeps
    // its natural width, which the composer weighs to decide whether to show it.
    readonly property bool hasSymbol: symbol.length > 0
    readonly property bool hasTitle: title.length > 0
    readonly property real fixedWidth: (hasSymbol ? symbolIcon.width : 0) + (chevron ? chevronIcon.width : 0)
                                       + row.spacing * ((hasSymbol ? 1 : 0) + (chevron ? 1 : 0) - (hasTitle ? 0 : 1))
    implicitHeight: round ? 30 : 28
    leftPadding: round ? 0 : 10
    rightPadding: round ? 0 : 10
    implicitWidth: round ? 30 : leftPadding + rightPadding + fixedWidth + (hasTitle ? Math.min(titleText.implicitWidth, maximumTitleWidth) : 0)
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
            TindrelSymbol { id: symbolIcon; visible: button.hasSymbol; name: button.symbol; size: button.symbolSize; color: button.tint; anchors.verticalCenter: parent.verticalCenter }
            TindrelText {
                id: titleText
                objectName: "glassTitle"
                visible: button.hasTitle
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
