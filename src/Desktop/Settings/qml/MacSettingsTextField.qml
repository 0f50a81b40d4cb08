import QtQuick
import QtQuick.Controls
import Tindrel.Components

// A text field of a settings form, framed so it stands out of the form's box in both appearances.
TextField {
    id: field

    selectByMouse: true
    color: TindrelStyle.primaryText
    placeholderTextColor: TindrelStyle.secondaryText
    leftPadding: 8
    rightPadding: 8

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 26
        radius: 5
        color: TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.07) : "#ffffff"
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? TindrelStyle.focusRing
                                        : (TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.22) : Qt.rgba(0, 0, 0, 0.22))
    }
}
