import QtQuick
import QtQuick.Controls
import Tindrel.Components

// A toolbar button: a symbol in a 24 × 32 frame (or a label), its help text as tooltip and name.
AbstractButton {
    id: button
    property string symbol
    property string helpText
    property bool showsDot: false
    property string accessibleValue

    implicitWidth: label.length > 0 ? row.implicitWidth + 20 : 32
    implicitHeight: 28
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    property string label

    Accessible.role: Accessible.Button
    Accessible.name: helpText.length > 0 ? helpText : label
    Accessible.description: accessibleValue
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    ToolTip.visible: hovered && helpText.length > 0
    ToolTip.delay: 700
    ToolTip.text: helpText

    background: Rectangle {
        radius: 6
        color: button.pressed ? TindrelStyle.quaternaryFill
              : button.hovered ? Qt.rgba(TindrelStyle.ink.r, TindrelStyle.ink.g, TindrelStyle.ink.b, 0.06) : "transparent"
        TindrelFocusRing { radius: 8; shown: button.visualFocus }
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            Item {
                width: 24
                height: 24
                anchors.verticalCenter: parent.verticalCenter
                TindrelSymbol {
                    anchors.centerIn: parent
                    name: button.symbol
                    size: 18
                    color: TindrelStyle.primaryText
                }
                Rectangle {
                    visible: button.showsDot
                    width: 6
                    height: 6
                    radius: 3
                    color: "#FF3B30"
                    x: parent.width / 2 + 9 - 3 + 3
                    y: parent.height / 2 - 9 - 3
                }
            }
            TindrelText {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.label.length > 0
                text: button.label
                color: TindrelStyle.primaryText
            }
        }
    }
}
