import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// The Edit Task sheet's content; its own issue replaces this file.
FocusScope {
    id: content
    property var store
    property string taskID
    property string taskTitle
    signal close()

    MacPendingPage {
        anchors.fill: parent
        anchors.bottomMargin: 56
        title: qsTr("Edit Task")
        symbol: "square.and.pencil"
    }
    Button {
        id: closeButton
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        text: qsTr("Cancel")
        focus: true
        onClicked: content.close()
        Keys.onReturnPressed: content.close()
        Keys.onEnterPressed: content.close()
        TindrelFocusRing { shown: closeButton.visualFocus || closeButton.activeFocus }
    }
}
