import QtQuick
import QtQuick.Controls
import Tindrel.Components

// A switch row: the label on the leading edge in the page's text colour, the switch trailing.
Item {
    id: toggle
    property string text
    property bool checked
    property color tint: TindrelStyle.blue
    signal toggled(bool checked)

    implicitHeight: 30
    implicitWidth: label.implicitWidth + control.implicitWidth + 12

    TindrelText {
        id: label
        anchors.left: parent.left
        anchors.right: control.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: toggle.text
        elide: Text.ElideRight
    }
    Switch {
        id: control
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        checked: toggle.checked
        palette.highlight: toggle.tint
        palette.button: toggle.checked ? toggle.tint : TindrelStyle.controlFill
        Accessible.name: toggle.text
        onToggled: toggle.toggled(checked)
        TindrelFocusRing { shown: control.visualFocus }
    }
}
