import QtQuick
import QtQuick.Controls
import Tindrel.Dashboard

// The Home page: the home dashboard as the root of the page's own navigation stack, filling the
// page at any size. The planning links push the Today and This Week pages onto that stack, the
// attendance card's link the attendance page; a task the dashboard or those pages open is shown
// over the page by the window. The pushed pages and the attendance card are read from their files
// when they are first shown, not with the page.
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
            onOpenPlanning: page => {
                const destination = home.push(Qt.resolvedUrl("MacHomePlanningDestination.qml"), { store: home.store, mode: page })
                destination.openTask.connect(id => home.openTask(id))
            }
            attendanceCard: "qrc:/Tindrel/ManageBac/Pages/qml/HomeAttendanceSection.qml"
            onOpenAttendance: home.push(Qt.resolvedUrl("MacHomeAttendanceDestination.qml"))
        }
    }
}
