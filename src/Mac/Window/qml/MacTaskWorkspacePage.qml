import QtQuick

// The Tasks page; its own issue replaces this file.
MacPendingPage {
    property var store
    property string searchText
    property string selectedTaskID
    title: qsTr("Tasks")
    symbol: "checklist"
}
