import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Desktop.Settings

// The settings window's content: eight tabs over the app-wide store, the agreement sheet, the
// backup panels and dialog, and the one alert every flow reports through.
Item {
    id: view

    property var store
    property var settingsServices
    property var updater
    property alias currentIndex: bar.currentIndex
    readonly property alias settings: settings
    readonly property alias backup: backup
    readonly property alias tabBar: bar
    readonly property alias pages: pages

    implicitWidth: 620
    implicitHeight: 480
    // The height that shows the whole current tab without scrolling; the window grows to it.
    readonly property Item shownPage: pages.children[pages.currentIndex] || null
    readonly property real wantedHeight: 8 + bar.implicitHeight + 4 + 1 + 4
        + (shownPage ? (shownPage.contentHeight !== undefined
                        ? shownPage.contentHeight + shownPage.topPadding + shownPage.bottomPadding
                        : shownPage.implicitHeight) : 0)

    MacSettingsState {
        id: settings
        settingsServices: view.settingsServices
    }
    MacDisplaySettingsState {
        id: display
        store: view.store
    }
    MacBackupSettingsState {
        id: backup
        services: TaskServices
        settingsServices: view.settingsServices
        settings: settings
    }

    // The keyboard starts at the shown tab, so Tab and Ctrl+Tab work as soon as the window opens.
    Component.onCompleted: if (bar.currentItem) bar.currentItem.forceActiveFocus(Qt.OtherFocusReason)

    /** The General tab with its key-counting switch in view and focused: where "Open Settings" leads. */
    function showKeyCounting() {
        const index = settings.tabs.findIndex(tab => tab.key === "general")
        if (index < 0)
            return
        bar.currentIndex = index
        general.keyCountingSwitch.forceActiveFocus(Qt.OtherFocusReason)
    }

    function selectTab(index) {
        bar.currentIndex = (index + bar.count) % bar.count
        bar.itemAt(bar.currentIndex).forceActiveFocus(Qt.TabFocusReason)
    }

    // Anywhere in the window: Ctrl+Tab and Ctrl+Shift+Tab step through the tabs.
    Keys.onPressed: event => {
        if (!(event.modifiers & Qt.ControlModifier))
            return
        if (event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier))
            view.selectTab(bar.currentIndex + 1)
        else if (event.key === Qt.Key_Backtab || event.key === Qt.Key_Tab)
            view.selectTab(bar.currentIndex - 1)
        else
            return
        event.accepted = true
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 8
        spacing: 4

        TabBar {
            id: bar
            objectName: "settingsTabs"
            Layout.alignment: Qt.AlignHCenter
            background: null
            spacing: 2

            Repeater {
                model: settings.tabs
                delegate: TabButton {
                    id: tabButton
                    required property var modelData
                    required property int index
                    objectName: "tab-" + modelData.key
                    width: implicitWidth
                    padding: 6
                    // Only the shown tab is in the Tab chain; the arrow keys move between tabs.
                    focusPolicy: checked ? Qt.StrongFocus : Qt.ClickFocus
                    text: modelData.title
                    Accessible.name: modelData.title
                    Keys.onLeftPressed: view.selectTab(index - 1)
                    Keys.onRightPressed: view.selectTab(index + 1)
                    background: Rectangle {
                        radius: 6
                        color: tabButton.checked ? TindrelStyle.quaternaryFill : "transparent"
                        TindrelFocusRing { shown: tabButton.visualFocus }
                    }
                    contentItem: Column {
                        spacing: 3
                        TindrelSymbol {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: tabButton.modelData.symbol
                            size: 20
                            color: tabButton.checked ? TindrelStyle.blue : TindrelStyle.secondaryText
                        }
                        Label {
                            textFormat: Text.PlainText
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: tabButton.text
                            font.pixelSize: TindrelStyle.captionSize + 0.5
                            color: tabButton.checked ? TindrelStyle.blue : TindrelStyle.primaryText
                        }
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: TindrelStyle.quaternaryFill
        }

        StackLayout {
            id: pages
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: bar.currentIndex

            MacAccountSettingsTab { objectName: "page-account"; store: view.store; settings: settings }
            MacGeneralSettingsTab { id: general; objectName: "page-general"; store: view.store; settingsServices: view.settingsServices; settings: settings }
            MacAppearanceSettingsTab { objectName: "page-appearance"; display: display }
            MacTaskDisplaySettingsTab { objectName: "page-tasks"; display: display }
            MacDataSettingsTab { objectName: "page-data"; backup: backup }
            MacManageBacSettingsTab { objectName: "page-managebac"; settingsServices: view.settingsServices }
            MacIntelligenceSettingsTab { objectName: "page-ai" }
            MacSoftwareUpdateSettings { objectName: "page-update"; updater: view.updater }
        }
    }

    TindrelPrivacyAgreementView {
        id: agreementSheet
        onClosed: settings.closeAgreement()
    }
    Connections {
        target: settings
        function onAgreementDocumentChanged() {
            if (settings.agreementDocument !== "")
                agreementSheet.show(settings.agreementDocument)
        }
    }

    TindrelFileDialog {
        id: exporter
        objectName: "backupExporter"
        parentWindow: view.Window.window
        fileMode: TindrelFileDialog.SaveFile
        nameFilters: [qsTr("JSON files (*.json)")]
        defaultSuffix: "json"
        onAccepted: backup.exportBackup(selectedFile)
        onRejected: backup.exporterClosed()
    }
    TindrelFileDialog {
        id: importer
        objectName: "backupImporter"
        parentWindow: view.Window.window
        fileMode: TindrelFileDialog.OpenFile
        nameFilters: [qsTr("JSON files (*.json)")]
        onAccepted: backup.importBackup(selectedFile)
        onRejected: backup.importerClosed()
    }
    Connections {
        target: backup
        function onExporterChanged() {
            if (!backup.isShowingBackupExporter)
                return
            exporter.currentFolder = backup.backupFolder()
            exporter.selectedFile = backup.proposedBackupFile()
            exporter.open()
        }
        function onImporterChanged() {
            if (!backup.isShowingBackupImporter)
                return
            importer.currentFolder = backup.backupFolder()
            importer.open()
        }
    }

    MacImportOptionsDialog {
        objectName: "importOptions"
        visible: backup.isShowingImportOptions
        message: backup.importOptionsMessage
        onStrategyChosen: strategy => backup.performImport(strategy)
        onCancelled: backup.cancelImport()
    }

    TindrelAlertDialog {
        objectName: "settingsAlert"
        title: settings.alertTitle
        message: settings.alertMessage
        visible: settings.isShowingAlert
        onClosed: settings.dismissAlert()
    }
}
