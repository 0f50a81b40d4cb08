import QtQuick
import QtQuick.Controls
import Tindrel.Components

// A plain text button drawn in the page's own colours, light or dark.
ToolButton {
    id: button
    property string symbol
    Accessible.name: text
    implicitHeight: 28
    leftPadding: 10
    rightPadding: 10
    contentItem: Row {
        spacing: 6
        TindrelSymbol { visible: button.symbol !== ""; name: button.symbol; size: 14; color: TindrelStyle.primaryText; anchors.verticalCenter: parent.verticalCenter }
        TindrelText { text: button.text; anchors.verticalCenter: parent.verticalCenter }
    }
    background: Rectangle {
        radius: 6
        color: button.down ? TindrelStyle.quaternaryFill : (button.hovered ? Qt.alpha(TindrelStyle.primaryText, 0.06) : TindrelStyle.controlBackground)
        border.color: TindrelStyle.quaternaryFill
    }
}
