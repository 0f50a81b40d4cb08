import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Intelligence
import Tindrel.Intelligence.Models
import Tindrel.Intelligence.Settings

// One local model: its name, size and version note, the controls its delivery state allows, a
// failure line, the progress bar and the download rate.
ColumnLayout {
    id: entry
    required property var row
    required property IntelligenceSettingsModel page
    spacing: 10
    enabled: !row.disabled

    RowLayout {
        spacing: 10
        visible: entry.row.versions.length > 0
        Layout.fillWidth: true
        TindrelText { text: qsTr("Model Version") }
        Item { Layout.fillWidth: true }
        Repeater {
            model: entry.row.versions
            delegate: Button {
                required property var modelData
                objectName: "version-" + modelData.version
                text: modelData.label
                checkable: true
                checked: modelData.version === entry.row.selectedVersion
                enabled: !entry.row.versionLocked
                onClicked: entry.page.chooseVersion(entry.row.id, modelData.version)
            }
        }
    }

    RowLayout {
        spacing: 10
        TindrelSymbol { name: "cpu"; color: TindrelStyle.blue; size: 18; Layout.alignment: Qt.AlignTop }
        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true
            TindrelText { text: entry.row.title; font.bold: true }
            TindrelText {
                text: entry.row.details
                font.pixelSize: TindrelStyle.calloutSize
                color: TindrelStyle.secondaryText
            }
            TindrelText {
                objectName: "unavailableNote"
                visible: entry.row.unavailableNote !== ""
                Layout.fillWidth: true
                text: entry.row.unavailableNote
                wrapMode: Text.Wrap
                font.pixelSize: TindrelStyle.captionSize
                color: TindrelStyle.pair("#9a5b00", "#ffb340")
            }
            RowLayout {
                visible: entry.row.note !== ""
                spacing: 4
                TindrelSymbol { visible: entry.row.noteIsNewer; name: "sparkles"; color: TindrelStyle.blue; size: 12 }
                TindrelText {
                    objectName: "versionNote"
                    text: entry.row.note
                    font.pixelSize: TindrelStyle.captionSize
                    color: entry.row.noteIsNewer ? TindrelStyle.blue : TindrelStyle.secondaryText
                }
            }
        }
    }

    RowLayout {
        objectName: "controlLine"
        spacing: 10
        Layout.fillWidth: true

        IntelligenceActivityRow {
            visible: entry.row.line === "checking"
            title: qsTr("Checking model…")
        }
        IntelligenceActivityRow {
            visible: entry.row.line === "verifying"
            title: qsTr("Verifying model…")
            cancellable: true
            onCancel: entry.page.cancelVerifying(entry.row.id)
        }
        RowLayout {
            visible: entry.row.line === "notInstalled"
            spacing: 4
            TindrelSymbol { name: "arrow.down.circle"; color: TindrelStyle.secondaryText; size: 14 }
            TindrelText { text: qsTr("Not Installed"); color: TindrelStyle.secondaryText }
        }
        RowLayout {
            visible: entry.row.line === "inUse"
            spacing: 4
            TindrelSymbol { name: "checkmark.circle.fill"; color: TindrelStyle.pair("#248a3d", "#30d158"); size: 14 }
            TindrelText { text: qsTr("In Use") }
        }
        TindrelText {
            visible: entry.row.line === "downloading"
            text: entry.row.progressText
            font.pixelSize: TindrelStyle.captionSize
        }
        Button {
            objectName: "pauseButton"
            visible: entry.row.line === "downloading"
            text: qsTr("Pause")
            icon.source: Symbols.url("pause.fill")
            icon.width: 12
            icon.height: 12
            onClicked: entry.page.pause(entry.row.id)
        }
        Button {
            objectName: "resumeButton"
            visible: entry.row.line === "paused"
            text: qsTr("Resume")
            icon.source: Symbols.url("play")
            icon.width: 12
            icon.height: 12
            onClicked: entry.page.resume(entry.row.id)
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
        // Download, ⋯ and Cancel keep their places from one state to the next (a second click
        // must not land on another action): each keeps its slot, shown or not.
        Button {
            objectName: "installButton"
            readonly property bool shown: entry.row.showsInstallButton
            visible: shown || entry.row.actionSlots
            opacity: shown ? 1 : 0
            enabled: shown
            Accessible.ignored: !shown
            text: entry.row.installTitle
            icon.source: Symbols.url(entry.row.installSymbol)
            icon.width: 14
            icon.height: 14
            highlighted: true
            onClicked: entry.page.install(entry.row.id)
        }
        Button {
            objectName: "moreOptions"
            readonly property bool shown: entry.row.showsMenu
            visible: shown || entry.row.actionSlots
            opacity: shown ? 1 : 0
            enabled: shown
            Accessible.ignored: !shown
            flat: true
            Accessible.name: qsTr("More Model Options")
            contentItem: Item { implicitWidth: 18; implicitHeight: 18; TindrelSymbol { anchors.centerIn: parent; name: "ellipsis.circle"; color: TindrelStyle.ink; size: 16 } }
            ToolTip.visible: hovered
            ToolTip.text: qsTr("More Model Options")
            onClicked: optionsMenu.open()
            Menu {
                id: optionsMenu
                MenuItem {
                    objectName: "importFolderItem"
                    text: qsTr("Import Folder…")
                    icon.source: Symbols.url("folder.badge.plus")
                    icon.width: 14
                    icon.height: 14
                    onTriggered: entry.page.beginImport(entry.row.id)
                }
            }
        }
        Button {
            objectName: "cancelButton"
            readonly property bool shown: entry.row.showsCancel
            visible: shown || entry.row.actionSlots
            opacity: shown ? 1 : 0
            enabled: shown
            Accessible.ignored: !shown
            text: qsTr("Cancel")
            icon.source: Symbols.url("xmark")
            icon.width: 12
            icon.height: 12
            onClicked: entry.page.requestCancel(entry.row.id)
        }
        Button {
            objectName: "deleteButton"
            visible: entry.row.showsDelete
            flat: true
            Accessible.name: qsTr("Delete Model")
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Delete Model")
            contentItem: Item { implicitWidth: 16; implicitHeight: 16; TindrelSymbol { anchors.centerIn: parent; name: "trash"; color: TindrelStyle.pair("#d0342c", "#ff6961"); size: 14 } }
            onClicked: entry.page.requestDelete(entry.row.id)
        }
    }

    IntelligenceFeedback {
        visible: entry.row.failure !== ""
        Layout.fillWidth: true
        message: entry.row.failure
        isError: true
    }
    ProgressBar {
        objectName: "downloadProgress"
        visible: entry.row.line === "downloading"
        // Moving while the server is being reached, so a download never sits still at nothing.
        indeterminate: entry.row.connecting
        Layout.fillWidth: true
        from: 0
        to: Math.max(1, entry.row.total)
        value: entry.row.completed
    }
    Loader {
        active: entry.row.showsRate
        visible: active
        Layout.fillWidth: true
        sourceComponent: RowLayout {
            DownloadRateLabel {
                monitor: entry.page.monitor(entry.row.id)
                Layout.fillWidth: true
            }
            Button {
                objectName: "activityButton"
                flat: true
                Accessible.name: qsTr("Download Activity")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Show Download Speed Chart")
                contentItem: Item { implicitWidth: 16; implicitHeight: 16; TindrelSymbol { anchors.centerIn: parent; name: "chart.xyaxis.line"; color: TindrelStyle.secondaryText; size: 14 } }
                onClicked: entry.page.activityModelID = entry.row.id
                Popup {
                    visible: entry.page.activityModelID === entry.row.id
                    onClosed: if (entry.page.activityModelID === entry.row.id) entry.page.activityModelID = ""
                    width: 420
                    height: 260
                    DownloadActivityView {
                        anchors.fill: parent
                        monitor: entry.page.monitor(entry.row.id)
                    }
                }
            }
        }
    }
}
