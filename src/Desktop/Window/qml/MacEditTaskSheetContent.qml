import QtQuick
import Tindrel.Tasks.Edit

// The Edit Task sheet's content: the edit form on its own navigation stack.
FocusScope {
    id: content
    property var store
    property string taskID
    property string taskTitle
    signal close()

    TaskEditSheet {
        anchors.fill: parent
        focus: true
        store: content.store
        taskID: content.taskID
        onCloseRequested: content.close()
        onSaved: content.close()
    }
}
