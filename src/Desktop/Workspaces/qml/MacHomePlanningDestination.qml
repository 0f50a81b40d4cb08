import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.Dashboard
import Tindrel.Tasks.Detail

// The Today or This Week page pushed onto the Home page's stack by a planning link. The stack
// reads this file when it pushes it, so a start reads none of the planning page's files.
Item {
    id: destination
    objectName: "planningDestination"
    property var store
    property alias mode: planning.mode
    readonly property alias planning: planning
    signal openTask(string id)

    TindrelBackground {}
    TaskDetailNavigationBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        title: destination.mode === "week" ? qsTr("This Week") : qsTr("Today")
        onBack: destination.StackView.view.pop()
    }
    PlanningPageView {
        id: planning
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        store: destination.store
        onOpenTask: id => destination.openTask(id)
    }
    Keys.onEscapePressed: destination.StackView.view.pop()
}
