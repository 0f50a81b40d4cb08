import QtQuick
import QtQuick.Controls
import Tindrel.Components

// A text field on the detail pages' cards, drawn in the page's colours.
TextField {
    id: field
    color: TindrelStyle.ink
    placeholderTextColor: TindrelStyle.secondaryText
    selectByMouse: true
    leftPadding: 10
    rightPadding: 10
    background: Rectangle {
        implicitHeight: 32
        radius: 7
        color: TindrelStyle.quaternaryFill
        border.width: 1
        border.color: field.activeFocus ? TindrelStyle.focusRing : TindrelStyle.controlStroke
    }
}
