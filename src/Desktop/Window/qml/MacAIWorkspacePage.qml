import QtQuick

// The Tindrel AI page; its own issue replaces this file.
MacPendingPage {
    property var store
    title: "Tindrel AI"
    symbol: "sparkles"
}
