import QtQuick
import QtQuick.Controls
import Tindrel
import Tindrel.Components
import Tindrel.Theme
import Tindrel.Update
import Tindrel.Desktop.Settings
import Tindrel.Desktop.Window

TindrelApplicationWindow {
    id: settings
    objectName: "settings"
    title: qsTr("Settings")
    width: 620
    minimumWidth: 620
    maximumWidth: 620
    // As tall as the shown tab wants, within the screen; a longer tab scrolls.
    readonly property real screenRoom: (screen ? screen.desktopAvailableHeight : 768) - 80
    readonly property real wantedHeight: panel.item && panel.item.wantedHeight !== undefined ? panel.item.wantedHeight : 520
    height: Math.round(Math.min(Math.max(520, wantedHeight), screenRoom))
    minimumHeight: Math.min(520, screenRoom)
    maximumHeight: Math.max(minimumHeight, screenRoom)
    visible: false
    WindowPlacement { window: settings; key: "settings"; defaultSize: Qt.size(620, 520) }

    // Quitting works from this window as from the main window's menu.
    Shortcut { sequences: [StandardKey.Quit]; context: Qt.WindowShortcut; onActivated: MacQuit.request() }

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

    // The recorder's "Open Settings": the window turns to the key-counting switch, at once when its
    // tabs are there, else as soon as they are made.
    property bool showsKeyCountingWhenMade: false
    function showKeyCounting() {
        showsKeyCountingWhenMade = true
        applyKeyCounting()
    }
    function applyKeyCounting() {
        const tabs = panel.item && panel.item.showKeyCounting !== undefined ? panel.item : null
        if (!showsKeyCountingWhenMade || !tabs)
            return
        showsKeyCountingWhenMade = false
        tabs.showKeyCounting()
    }
    Connections {
        target: panel
        // After the tab bar has made its buttons: a tab chosen before they exist does not hold.
        function onItemChanged() { Qt.callLater(settings.applyKeyCounting) }
    }

    StoredContentPanel {
        id: panel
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
            store: Shell.root ? Shell.root.store : null
            settingsServices: MacSettings
            updater: SoftwareUpdater
        }
    }
}
