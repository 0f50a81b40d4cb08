import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// An alert: title and message on one left edge, the default button confirms with Return, Escape
// cancels (or confirms, when there is no cancel button). A destructive alert styles its confirming
// button red and makes Cancel the default, so Return never deletes.
Dialog {
    id: alert
    property string message
    property string defaultButtonText: qsTr("OK")
    /** Empty: a single button. */
    property string cancelButtonText
    /** The confirming button destroys something: red, and Return cancels instead. */
    property bool destructive: false
    readonly property bool cancelIsDefault: destructive && cancelButtonText.length > 0

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 80 : 420, 420)
    modal: true
    padding: 20
    topPadding: 4
    closePolicy: Popup.CloseOnEscape
    focus: true

    // The title, the message and the buttons are made when the alert first opens: a window holds
    // several alerts that most runs never show, and each button is a full control. The style's own
    // title and button box are never made.
    header: null
    footer: null
    onAboutToShow: {
        if (messageLabel)
            return
        header = titleComponent.createObject(alert.contentItem)
        messageLabel = messageComponent.createObject(alert.contentItem)
        footer = buttonsComponent.createObject(alert.contentItem)
    }
    property Item messageLabel: null
    Component {
        id: titleComponent
        Label {
            text: alert.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.bold: true
            padding: 20
            bottomPadding: 4
        }
    }
    Component {
        id: messageComponent
        Label {
            width: alert.availableWidth
            text: alert.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
    }
    Component {
        id: buttonsComponent
        DialogButtonBox {
            padding: 12
            Button {
                objectName: "alertCancelButton"
                visible: alert.cancelButtonText.length > 0
                text: alert.cancelButtonText
                highlighted: alert.cancelIsDefault
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                TindrelFocusRing { shown: parent.visualFocus }
            }
            Button {
                objectName: "alertDefaultButton"
                text: alert.defaultButtonText
                highlighted: !alert.destructive
                palette.buttonText: alert.destructive ? TindrelStyle.pair("#ff3b30", "#ff453a") : undefined
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
                TindrelFocusRing { shown: parent.visualFocus }
            }
        }
    }
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: alert.visible
        onActivated: alert.cancelIsDefault ? alert.reject() : alert.accept()
    }
}
