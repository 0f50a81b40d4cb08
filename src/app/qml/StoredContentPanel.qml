import QtQuick
import QtQuick.Controls

// The stored-content rule shared by both windows: progress, the local-data error, or content.
Item {
    id: panel

    required property string mode
    property string errorDescription
    property Component consent
    property Component locked
    property Component content
    readonly property alias item: loader.item

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: {
            switch (panel.mode) {
            case "consent": return panel.consent
            case "locked": return panel.locked
            case "unavailable": return unavailable
            case "content": return panel.content
            default: return progress
            }
        }
    }

    Component {
        id: progress
        Item {
            objectName: "progressPage"
            BusyIndicator {
                anchors.centerIn: parent
                running: true
            }
        }
    }

    Component {
        id: unavailable
        ShellEmptyState {
            objectName: "dataUnavailablePage"
            symbol: "exclamationmark.triangle"
            title: qsTr("Unable to Open Local Data")
            description: qsTr("Your existing data has not been deleted. Quit Tindrel and check your backup before trying again.")
            detail: panel.errorDescription
        }
    }
}
