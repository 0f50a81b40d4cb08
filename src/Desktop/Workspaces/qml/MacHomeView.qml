import QtQuick
import QtQuick.Controls
import Tindrel.Dashboard

// The Home page: the home dashboard as the root of the page's own navigation stack, filling the
// page at any size. The page adds nothing of its own; a task the dashboard opens is shown over
// the page by the window.
StackView {
    id: home
    property var store
    signal createTask()
    signal openTask(string id)
    signal openPlanning(string page)

    readonly property Item dashboard: depth > 0 ? get(0) : null
    initialItem: dashboardPage

    Component {
        id: dashboardPage
        HomeDashboardView {
            store: home.store
            onCreateTask: home.createTask()
            onOpenTask: id => home.openTask(id)
            onOpenPlanning: page => home.openPlanning(page)
        }
    }
}
