import QtQuick
import QtQuick.Controls
import Tindrel.Components

// A small bordered button with a symbol and a label, as the detail pages' bars and headers use.
Button {
    id: button
    property string symbol
    property color tint: TindrelStyle.primaryText
    property real textSize: TindrelStyle.bodySize

    flat: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    padding: 6
    horizontalPadding: 10
    contentItem: Row {
        spacing: 5
        TindrelSymbol {
            visible: button.symbol.length > 0
            anchors.verticalCenter: parent.verticalCenter
            name: button.symbol
            size: button.textSize + 1
            color: button.tint
        }
        TindrelText {
            visible: button.text.length > 0
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            color: button.tint
            font.pixelSize: button.textSize
            font.weight: Font.Medium
        }
    }
    background: Rectangle {
        radius: 7
        color: button.down ? TindrelStyle.quaternaryFill : button.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.08) : "transparent"
        TindrelFocusRing { shown: button.visualFocus }
    }
}
