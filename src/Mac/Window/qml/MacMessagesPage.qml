import QtQuick

// The Messages page; its own issue replaces this file.
MacPendingPage {
    property var store

    title: qsTr("Messages")
    symbol: "envelope"
}
