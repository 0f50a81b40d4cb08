import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Intelligence

// The AI settings as a sheet of their own, titled "Local Model", without the priority mode; Done
// raises `dismissed` for the host to close it. Each opening builds a fresh page.
ColumnLayout {
    id: sheet
    signal dismissed()
    /** Opens at a place of the page: "import" the model folder import, "service" the add-service sheet. */
    function start(place) {
        if (place === "import")
            settingsPage.beginFolderImport()
        else if (place === "service")
            settingsPage.openEditor("")
    }
    implicitWidth: 600
    implicitHeight: 480
    Layout.minimumWidth: 500
    Layout.minimumHeight: 380
    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.margins: 14
        TindrelText { text: qsTr("Local Model"); font.bold: true; Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter }
    }
    IntelligenceSettingsView {
        id: settingsPage
        objectName: "settingsPage"
        showsPriorityMode: false
        Layout.fillWidth: true
        Layout.fillHeight: true
    }
    IntelligenceSheetActions {
        Layout.fillWidth: true
        Button {
            objectName: "doneButton"
            text: qsTr("Done")
            highlighted: true
            onClicked: sheet.dismissed()
        }
    }
}
