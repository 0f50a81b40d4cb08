import QtQuick
import Tindrel.Components
import Tindrel.Tasks.Detail

// Asks before a task list flips a task's completion. The list sets `taskID` to ask; answering or
// dismissing empties it again.
Item {
    id: confirmation
    property string taskID
    property var services: TaskServices
    signal answered()

    TaskCompletionConfirmationState {
        id: question
        taskID: confirmation.taskID
        services: confirmation.services
    }

    function finish() {
        if (confirmation.taskID === "")
            return
        confirmation.taskID = ""
        confirmation.answered()
    }

    TindrelAlertDialog {
        id: alert
        objectName: "taskCompletionAlert"
        title: question.title
        message: question.message
        defaultButtonText: question.title
        cancelButtonText: qsTr("Cancel")
        visible: question.presented
        onAccepted: {
            question.confirm()
            confirmation.finish()
        }
        onRejected: {
            question.cancel()
            confirmation.finish()
        }
        onClosed: confirmation.finish()
    }
}
