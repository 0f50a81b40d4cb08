import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// The ManageBac Sync sheet's content; its own issue replaces this file.
FocusScope {
    id: content
    property var store
    /** "connect" or "sync". */
    property string flowKind
    signal close()

    MacPendingPage {
        anchors.fill: parent
        anchors.bottomMargin: 56
        title: qsTr("ManageBac Sync")
        symbol: "arrow.triangle.2.circlepath"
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
