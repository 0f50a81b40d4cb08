import QtQuick
import QtQuick.Controls
import Tindrel
import Tindrel.Components
import Tindrel.Desktop.Settings
import Tindrel.Desktop.Window
import Tindrel.Theme
import Tindrel.Update
import Tindrel.WritingProcess

TindrelApplicationWindow {
    id: window
    objectName: "main"
    title: qsTr("Tindrel")
    width: 1180
    height: 760
    minimumWidth: 900
    minimumHeight: 600
    // Its last size and place, or the default size fitted to the screen's available area.
    WindowPlacement { window: window; key: "main"; defaultSize: Qt.size(1180, 760) }
    // Hidden while consent is due: nothing of the student's data shows before it is given.
    visible: Shell.mainContent !== "consent"

    // Its own top-level window, not one tied to the hidden main window; made only while due.
    property Window consentWindow: null
    Component.onCompleted: {
        if (Shell.mainContent === "consent") {
            // Made hidden and drawn before it maps: an empty window would stand there for the
            // half second its first frame takes.
            consentWindow = Qt.createComponent("MainConsentWindow.qml").createObject(null, {
                visible: false, mainWindow: window, mainFit: mainFit })
            firstPaint.paint(consentWindow)
            consentWindow.visible = Qt.binding(() => consentWindow.due)
            consentWindow.bringToFront()
        }
    }

    readonly property RootContentState root: Shell.root
    MacWindowFirstPaint { id: firstPaint }

    // Set by the application once this window, or the consent window standing for it, has drawn
    // its first frame (or a while after the start if it draws none). The windows and dialogs that
    // frame does not show are made then, or when first asked for, not before it.
    property bool firstFrameShown: false
    onFirstFrameShownChanged: {
        if (!firstFrameShown)
            return
        if (!closeAlert)
            closeAlert = Qt.createComponent("qrc:/Tindrel/Desktop/Window/qml/MacCloseAlertWindow.qml").createObject(null, { transientParent: window })
        if (!quitAlert)
            quitAlert = Qt.createComponent("qrc:/Tindrel/Desktop/Window/qml/MacQuitAlertWindow.qml").createObject(null)
        if (!updateWindows)
            updateWindows = Qt.createComponent("qrc:/Tindrel/Update/ui/MacUpdateWindows.qml").createObject(window)
    }

    property Window settingsWindow: null
    function showSettings() {
        if (!settingsWindow)
            settingsWindow = Qt.createComponent("SettingsWindow.qml").createObject(window, {
                windowBackground: Qt.binding(() => window.windowBackground) })
        settingsWindow.showSettings()
    }

    // The recorder's "Open Settings": the settings window opens at the key-counting switch, made
    // first when it was never opened (nothing listens for the recorder until it exists).
    Connections {
        target: WritingProcessRecorder
        function onInputMonitoringSettingsRequested() {
            window.showSettings()
            window.settingsWindow.showKeyCounting()
        }
    }

    accent: root ? (Theme.dark ? root.tintDark : root.tintLight) : Theme.blue

    menuBar: MenuBar {
        // The window's palette, but a bar as plain as the window behind it.
        palette.button: window.windowBackground
        Menu {
            title: qsTr("&File")
            delegate: TindrelMenuItem {}
            Action {
                text: qsTr("New Task")
                shortcut: StandardKey.New
                enabled: Shell.newTaskEnabled
                onTriggered: Shell.newTask()
            }
            MenuSeparator {}
            Action {
                text: qsTr("Settings…")
                shortcut: "Ctrl+,"
                onTriggered: window.showSettings()
            }
            MenuSeparator {}
            Action {
                text: qsTr("Quit Tindrel")
                shortcut: StandardKey.Quit
                // Asks first while a recording runs.
                onTriggered: MacQuit.request()
            }
        }
        Menu {
            title: qsTr("&Help")
            delegate: TindrelMenuItem {}
            Action {
                text: qsTr("About Tindrel")
                onTriggered: {
                    aboutDialog.active = true
                    aboutDialog.item.open()
                }
            }
            Action {
                text: qsTr("Check for Updates…")
                enabled: Shell.checkForUpdatesEnabled
                onTriggered: Shell.checkForUpdates()
            }
        }
    }

    StoredContentPanel {
        anchors.fill: parent
        mode: Shell.mainContent
        errorDescription: Shell.dataErrorDescription
        consent: Component {
            Item {}
        }
        content: Component {
            RootContentView {
                root: window.root
                onOpenSettings: window.showSettings()
            }
        }
    }

    ShellAlertDialog {
        alerts: window.root ? window.root.alerts : null
    }

    // A file opened while the data cannot be opened: said, not dropped.
    TindrelAlertDialog {
        visible: Shell.isShowingFileAlert
        title: Shell.fileAlertTitle
        message: Shell.fileAlertMessage
        onAccepted: Shell.dismissFileAlert()
        onRejected: Shell.dismissFileAlert()
    }

    // The close question is asked with the window still open; it closes once the answer says so.
    onClosing: close => { if (!MacLifecycle.requestClose(window)) close.accepted = false }

    // Whatever shows the main window while consent is due (the tray, a second launch) fronts the
    // consent window instead.
    onVisibleChanged: {
        if (visible && consentWindow && consentWindow.due) {
            hide()
            consentWindow.bringToFront()
        }
    }

    TindrelWelcomeWindowFit {
        id: mainFit
    }

    Loader {
        id: aboutDialog
        active: false
        source: "AboutDialog.qml"
    }

    // The question asked once the window has closed: a top-level window of its own, since one
    // declared in this window waits for it to show again and so would never appear.
    property Window closeAlert: null
    // The question of a quit while a recording runs: made with the close question, or when first
    // asked if that comes sooner (the tray's quit button).
    property Window quitAlert: null
    Connections {
        target: MacQuit
        function onQuestionChanged() {
            if (MacQuit.isAsking && !window.quitAlert)
                window.quitAlert = Qt.createComponent("qrc:/Tindrel/Desktop/Window/qml/MacQuitAlertWindow.qml").createObject(null)
        }
    }

    // The software updater's own windows: the update found, progress, errors. The update check
    // starts only after the first frame too.
    property QtObject updateWindows: null
}
