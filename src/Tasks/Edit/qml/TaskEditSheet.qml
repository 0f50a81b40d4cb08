import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.Create
import Tindrel.Tasks.Edit

// The Edit Task sheet's content: a navigation stack whose root is the form, with "Cancel" and
// "Save Changes" in its bar. The host closes the sheet on `closeRequested` and on `saved`.
FocusScope {
    id: root
    property var store: null
    property string taskID
    readonly property alias form: form
    readonly property alias stack: stack
    signal closeRequested()
    signal saved()

    implicitWidth: 640
    implicitHeight: 720

    StackView {
        id: stack
        anchors.fill: parent
        focus: true
        initialItem: TaskEditForm {
            id: form
            store: root.store
            taskID: root.taskID
            onCloseRequested: root.closeRequested()
            onSaved: root.saved()
        }
    }
}
