import QtQuick
import QtQuick.Controls
import Tindrel.Create

// The creation sheet's content: a navigation stack whose root is the chooser. The host closes the
// sheet on `closeRequested` and, on `completed`, also shows the tasks page.
Item {
    id: root
    property var store: null
    property Component intelligenceComponent: null
    property Component planningEditor: null
    readonly property alias stack: stack
    signal closeRequested()
    signal completed()

    implicitWidth: 560
    implicitHeight: 720

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: CreateTaskView {
            store: root.store
            showsClose: true
            intelligenceComponent: root.intelligenceComponent
            planningEditor: root.planningEditor
            onCloseRequested: root.closeRequested()
            onCompleted: root.completed()
        }
    }
}
