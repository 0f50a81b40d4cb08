import QtQuick
import QtQuick.Controls
import Tindrel

// Stands in for the desktop main window with its sidebar, toolbar and pages.
ShellEmptyState {
    id: page
    property int createRequests: 0

    symbol: "house"
    title: "Main window"
    description: "Sidebar, toolbar and the home, tasks, courses, AI and profile pages go here."
    detail: createRequests > 0 ? "Task creation sheet requested (" + createRequests + ")" : ""

    Connections {
        target: Shell
        function onCreateTaskPosted() { page.createRequests += 1 }
    }
}
