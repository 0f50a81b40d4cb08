import QtQuick
import QtQuick.Controls
import Tindrel.Components

// A form button with a leading symbol and the application's focus ring.
Button {
    id: button

    property string symbol
    property color tint: TindrelStyle.primaryText

    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    // A light button's frame looks the same enabled or not: the whole button dims when it cannot act.
    opacity: enabled ? 1 : 0.5

    contentItem: Row {
        spacing: 6
        TindrelSymbol {
            visible: button.symbol !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: button.symbol
            size: 14
            color: button.enabled ? button.tint : TindrelStyle.secondaryText
        }
        Label {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            font: button.font
            color: button.enabled ? button.tint : TindrelStyle.secondaryText
        }
    }
    TindrelFocusRing { shown: button.visualFocus }
}
