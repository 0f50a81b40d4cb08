import QtQuick
import QtQuick.Controls
import Tindrel
import Tindrel.Components

// The root view's one alert: the queue's current entry, verbatim, with one "OK".
TindrelAlertDialog {
    id: dialog

    property ShellAlertQueue alerts

    visible: alerts !== null && alerts.isShowing
    title: alerts ? alerts.title : ""
    message: alerts ? alerts.message : ""
    onAccepted: if (alerts) alerts.dismiss()
    onRejected: if (alerts) alerts.dismiss()
}
