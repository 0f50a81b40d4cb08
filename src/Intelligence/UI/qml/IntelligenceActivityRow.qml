import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// A small progress indicator with its title and, when `cancellable`, a Cancel button.
RowLayout {
    id: row
    property string title
    property bool cancellable: false
    signal cancel()
    spacing: 8
    BusyIndicator { running: true; Layout.preferredWidth: 16; Layout.preferredHeight: 16 }
    TindrelText { text: row.title }
    Button { visible: row.cancellable; text: qsTr("Cancel"); onClicked: row.cancel() }
}
