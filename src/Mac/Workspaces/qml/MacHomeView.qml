import QtQuick
import QtQuick.Controls
import Tindrel.Dashboard
import Tindrel.Tasks.Detail

// The Home page: the home dashboard as the root of the page's own navigation stack, filling the
// page at any size. A task opened from the dashboard is pushed onto this stack; its pin and edit
// are the window toolbar's, which follows `activeTaskID`.
StackView {
    id: home
    property var store
    /** The task whose detail is on top of the stack; empty on the dashboard. */
    readonly property string activeTaskID: currentItem && currentItem.taskID !== undefined ? currentItem.taskID : ""
    signal createTask()
    signal openPlanning(string page)

    readonly property Item dashboard: depth > 0 ? get(0) : null
    initialItem: dashboardPage

    function openTask(id) {
        if (id.length === 0)
            return
        push(detailPage, { taskID: id })
    }

    Component {
        id: dashboardPage
        HomeDashboardView {
            store: home.store
            onCreateTask: home.createTask()
            onOpenTask: id => home.openTask(id)
            onOpenPlanning: page => home.openPlanning(page)
        }
    }
    Component {
        id: detailPage
        TaskDetailView {
            store: home.store
            unifiedToolbar: true
            onClosed: home.pop()
        }
    }
}
