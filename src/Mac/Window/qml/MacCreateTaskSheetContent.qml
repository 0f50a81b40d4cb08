import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// The New Task sheet's content; its own issue replaces this file.
FocusScope {
    id: content
    property var store
    /** The student closed the sheet without creating. */
    signal close()
    /** A task was created: the window shows the Tasks page. */
    signal complete()

    MacPendingPage {
        anchors.fill: parent
        anchors.bottomMargin: 56
        title: qsTr("New Task")
        symbol: "plus"
    }
    Button {
        id: closeButton
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        text: qsTr("Close")
        focus: true
        onClicked: content.close()
        Keys.onReturnPressed: content.close()
        Keys.onEnterPressed: content.close()
        TindrelFocusRing { shown: closeButton.visualFocus || closeButton.activeFocus }
    }
}
