import QtQuick

// The writing-process page; its own issue replaces this file.
MacPendingPage {
    property string pageTitle
    title: pageTitle
    symbol: "record.circle"
}
