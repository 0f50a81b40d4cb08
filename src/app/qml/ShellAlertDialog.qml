import QtQuick
import QtQuick.Controls
import Tindrel

// The root view's one alert: the queue's current entry, verbatim, with one "OK".
Dialog {
    id: dialog

    property ShellAlertQueue alerts

    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 80 : 420, 420)
    modal: true
    padding: 20
    topPadding: 12
    closePolicy: Popup.CloseOnEscape
    visible: alerts !== null && alerts.isShowing
    title: alerts ? alerts.title : ""

    Label {
        width: dialog.availableWidth
        text: dialog.alerts ? dialog.alerts.message : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }

    footer: DialogButtonBox {
        Button {
            text: qsTr("OK")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
    onRejected: if (alerts) alerts.dismiss()
}
