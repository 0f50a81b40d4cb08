import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Desktop.Settings

// The ManageBac tab: the stored school connection, read again each time the tab shows.
MacSettingsForm {
    id: tab

    property var settingsServices
    readonly property alias connection: connection

    onVisibleChanged: if (visible) connection.refresh()

    MacSchoolConnectionSettingsState {
        id: connection
        settingsServices: tab.settingsServices
    }

    MacSettingsSection {
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        title: qsTr("Connection")
        MacSettingsFormRow { objectName: "connectionStatus"; label: qsTr("Status"); value: connection.statusText }
        MacSettingsFormRow { visible: connection.isConnected; label: qsTr("School"); value: connection.schoolHost }
        MacSettingsFormRow { visible: connection.isConnected; label: qsTr("Last Sync"); value: connection.lastSyncText }
    }

    MacSettingsCaption {
        text: qsTr("Use the Courses workspace to connect or sync ManageBac.")
    }
}
