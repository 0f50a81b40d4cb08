import QtQuick
import QtQuick.Controls
import Tindrel
import Tindrel.Components
import Tindrel.Theme
import Tindrel.Update
import Tindrel.Desktop.Settings
import Tindrel.WritingProcess

TindrelApplicationWindow {
    id: settings
    objectName: "settings"
    title: qsTr("Settings")
    width: 620
    height: 520
    minimumWidth: 620
    maximumWidth: 620
    minimumHeight: 520
    maximumHeight: 520
    visible: false
    WindowPlacement { window: settings; key: "settings"; defaultSize: Qt.size(620, 520) }

    accent: Shell.root ? (Theme.dark ? Shell.root.tintDark : Shell.root.tintLight) : Theme.blue

    // The tabs are made the first time the window shows: until then nothing reads them, and
    // making all seven held up every start.
    property bool hasShown: false
    onVisibleChanged: if (visible) hasShown = true

    function showSettings() {
        settings.show()
        settings.raise()
        settings.requestActivate()
    }

    // The recorder's "Open Settings": the window opens at the key-counting switch, made first when
    // the tabs do not exist yet.
    property bool showsKeyCountingWhenMade: false
    signal keyCountingRequested()
    Connections {
        target: WritingProcessRecorder
        function onInputMonitoringSettingsRequested() {
            settings.showsKeyCountingWhenMade = !settings.hasShown
            settings.showSettings()
            settings.keyCountingRequested()
        }
    }

    StoredContentPanel {
        anchors.fill: parent
        mode: Shell.settingsContent
        errorDescription: Shell.dataErrorDescription
        locked: Component {
            ShellEmptyState {
                symbol: "lock.fill"
                title: Shell.agreementRequiredTitle
                description: Shell.agreementRequiredDescription
            }
        }
        content: settings.hasShown ? tabs : null
    }

    Component {
        id: tabs
        MacSettingsView {
            id: settingsView
            Component.onCompleted: if (settings.showsKeyCountingWhenMade) showKeyCounting()
            Connections {
                target: settings
                function onKeyCountingRequested() { settingsView.showKeyCounting() }
            }
            store: Shell.root ? Shell.root.store : null
            settingsServices: MacSettings
            updater: SoftwareUpdater
        }
    }
}
