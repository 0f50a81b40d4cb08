import QtQuick
import QtQuick.Controls
import Tindrel
import Tindrel.Components
import Tindrel.Theme
import Tindrel.Update
import Tindrel.Desktop.Settings

ApplicationWindow {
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

    property color windowBackground
    color: windowBackground
    palette.window: windowBackground
    palette.windowText: Theme.ink
    palette.text: Theme.ink
    palette.buttonText: Theme.ink
    palette.base: TindrelStyle.controlBackground
    palette.button: Theme.dark ? "#3A3B3E" : "#F6F6F7"
    palette.mid: Theme.dark ? "#55565A" : "#C8C8CC"
    palette.light: Theme.dark ? "#4A4B4F" : "#FFFFFF"
    palette.dark: Theme.dark ? "#121214" : "#A0A0A5"
    palette.placeholderText: Theme.dark ? "#8E8E93" : "#8A8A8E"
    palette.highlight: Shell.root ? (Theme.dark ? Shell.root.tintDark : Shell.root.tintLight) : Theme.blue
    palette.highlightedText: Theme.onAccent
    palette.toolTipBase: TindrelStyle.controlBackground
    palette.toolTipText: Theme.ink

    function showSettings() {
        settings.show()
        settings.raise()
        settings.requestActivate()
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
        content: Component {
            MacSettingsView {
                store: Shell.root ? Shell.root.store : null
                services: MacSettings
                updater: SoftwareUpdater
            }
        }
    }
}
