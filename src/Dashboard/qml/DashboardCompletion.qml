import QtQuick
import Tindrel.Components

// The confirmation every completion from the dashboard goes through; it warns when open
// subtasks will be completed too.
TindrelAlertDialog {
    id: alert
    property string taskID
    signal confirmed(string id)

    function ask(task) {
        taskID = task.id
        message = task.completionMessage
        open()
    }

    title: qsTr("Mark Complete")
    defaultButtonText: qsTr("Mark Complete")
    cancelButtonText: qsTr("Cancel")
    onAccepted: alert.confirmed(alert.taskID)
}
