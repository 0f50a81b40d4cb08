import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// The Help Center sheet's content; its own issue replaces this file.
FocusScope {
    id: content
    /** The category to open at; empty for the centre's own start. */
    property string initialCategory
    signal close()

    MacPendingPage {
        anchors.fill: parent
        anchors.bottomMargin: 56
        title: qsTr("Help Center")
        symbol: "questionmark.circle"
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
