import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// A running activity: a small indeterminate indicator with its caption and, when `cancellable`,
// a Cancel button that raises `cancel`. The row stays until its host removes it.
RowLayout {
    id: row
    property string title
    property bool cancellable: false
    signal cancel()
    spacing: 8

    BusyIndicator {
        running: row.visible
        Layout.preferredWidth: 16
        Layout.preferredHeight: 16
        Accessible.name: row.title
    }
    TindrelText {
        text: row.title
        font.pixelSize: TindrelStyle.calloutSize
        Layout.fillWidth: true
        wrapMode: Text.Wrap
    }
    Button {
        objectName: "activityCancel"
        visible: row.cancellable
        text: qsTr("Cancel")
        onClicked: row.cancel()
    }
}
