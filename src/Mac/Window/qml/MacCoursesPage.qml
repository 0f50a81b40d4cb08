import QtQuick

// The Courses page; its own issue replaces this file.
MacPendingPage {
    property var store

    title: qsTr("Courses")
    symbol: "books.vertical"
}
