import QtQuick

// The Home page; its own issue replaces this file.
MacPendingPage {
    property var store
    /** Opens the task-creation sheet. */
    signal createTask()
    title: qsTr("Home")
    symbol: "house"
}
