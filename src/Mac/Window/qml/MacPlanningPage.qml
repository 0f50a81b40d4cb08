import QtQuick

// The Today and This Week pages; their own issue replaces this file.
MacPendingPage {
    property var store
    /** "today" or "week". */
    property string mode: "today"

    title: mode === "week" ? qsTr("This Week") : qsTr("Today")
    symbol: mode === "week" ? "calendar" : "sun.max"
}
