import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A confirmation with one destructive action beside the usual cancel.
Dialog {
    id: dialog

    property string message
    property string actionText
    property color destructiveColor
    property bool shown: false

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(440, Overlay.overlay ? Overlay.overlay.width - 40 : 440)
    visible: shown
    closePolicy: Popup.CloseOnEscape

    Label {
        width: dialog.availableWidth
        text: dialog.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }

    footer: DialogButtonBox {
        Button {
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "destructiveAction"
            text: dialog.actionText
            palette.buttonText: dialog.destructiveColor
            DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
            onClicked: dialog.accept()
        }
    }
}
