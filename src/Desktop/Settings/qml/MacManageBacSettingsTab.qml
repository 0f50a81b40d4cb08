import QtQuick
import Tindrel.Desktop.Settings
import QtQuick.Layouts
import Tindrel.ManageBac.Connection

// The ManageBac tab: the school-connection settings panel, without a Done button or a title of its
// own (the tab already names it).
Item {
    id: tab

    property var store
    property var settingsServices
    readonly property alias panel: panel

    ManageBacSettingsView {
        id: panel
        objectName: "manageBacSettings"
        anchors.fill: parent
        store: tab.store
        context: TaskServices.context
        showsTitle: false
        onVisibleChanged: if (visible) settings.reload()
    }
}
