import QtQuick

// The Attendance page; its own issue replaces this file.
MacPendingPage {
    property var store

    title: qsTr("Attendance")
    symbol: "person.badge.clock"
}
