import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.Dashboard
import Tindrel.Tasks.Detail
import Tindrel.ManageBac.Pages

// The Home page: the home dashboard as the root of the page's own navigation stack, filling the
// page at any size. The planning links push the Today and This Week pages onto that stack, the
// attendance card's link the attendance page; a task the dashboard or those pages open is shown
// over the page by the window.
StackView {
    id: home
    property var store
    signal createTask()
    signal openTask(string id)

    readonly property Item dashboard: depth > 0 ? get(0) : null
    initialItem: dashboardPage

    Component {
        id: dashboardPage
        HomeDashboardView {
            store: home.store
            onCreateTask: home.createTask()
            onOpenTask: id => home.openTask(id)
            onOpenPlanning: page => home.push(planningPage, { mode: page })
            attendanceCard: HomeAttendanceSection { onOpenAttendance: home.push(attendancePage) }
        }
    }
    Component {
        id: attendancePage
        Item {
            objectName: "attendanceDestination"
            TindrelBackground {}
            TaskDetailNavigationBar {
                id: attendanceBar
                anchors.left: parent.left
                anchors.right: parent.right
                title: qsTr("Attendance")
                onBack: home.pop()
            }
            AttendanceView {
                anchors.top: attendanceBar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
            }
            Keys.onEscapePressed: home.pop()
        }
    }
    Component {
        id: planningPage
        Item {
            id: destination
            objectName: "planningDestination"
            property alias mode: planning.mode
            readonly property alias planning: planning
            TindrelBackground {}
            TaskDetailNavigationBar {
                id: bar
                anchors.left: parent.left
                anchors.right: parent.right
                title: destination.mode === "week" ? qsTr("This Week") : qsTr("Today")
                onBack: home.pop()
            }
            PlanningPageView {
                id: planning
                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                store: home.store
                onOpenTask: id => home.openTask(id)
            }
            Keys.onEscapePressed: home.pop()
        }
    }
}
