import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Tasks
import Tindrel.Theme

// The "Import Recovery" section's two actions; the settings window and the school-connection panel host it.
ColumnLayout {
    id: root

    property alias store: controls.store
    property alias context: controls.context
    property alias recovery: controls.recovery
    readonly property alias state: controls

    readonly property color inkColor: Theme.ink
    readonly property color destructiveColor: Theme.dark ? "#ff6961" : "#d70015"

    spacing: 12

    ImportRecoveryControlsState { id: controls }

    onVisibleChanged: if (visible) controls.refresh()
    Component.onCompleted: controls.refresh()

    Button {
        id: undoButton
        objectName: "undoLatestImport"
        text: "\u21B6  " + qsTr("Undo Latest Import")
        enabled: controls.hasRecovery
        palette.buttonText: root.inkColor
        // The ink colour set above holds for every state, so the style no longer greys a disabled button.
        opacity: enabled ? 1 : 0.45
        onClicked: controls.requestRestore()
    }

    Button {
        id: clearButton
        objectName: "clearAllLearningData"
        text: qsTr("Clear All Learning Data")
        palette.buttonText: root.destructiveColor
        onClicked: controls.requestClear()
        contentItem: Row {
            spacing: 8
            TrashGlyph { anchors.verticalCenter: parent.verticalCenter; color: root.destructiveColor }
            Label {
                text: clearButton.text
                color: root.destructiveColor
                font: clearButton.font
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    RecoveryConfirmation {
        objectName: "restoreConfirmation"
        title: qsTr("Undo Latest Import?")
        message: qsTr("Restore all learning data to before the latest import or sync. Later learning-data edits will be replaced. Your name and avatar stay unchanged. ManageBac sync will be disconnected.")
        actionText: qsTr("Restore Before Import")
        destructiveColor: root.destructiveColor
        shown: controls.confirmRestore
        onAccepted: controls.restore()
        onRejected: controls.cancelConfirmation()
    }

    RecoveryConfirmation {
        objectName: "clearConfirmation"
        title: qsTr("Clear All Learning Data?")
        message: qsTr("Delete all tasks, courses, units, grades, teachers, messages, timetable and attendance, including personal tasks and local recovery backups. Your name, avatar and appearance stay unchanged. Sync will be disconnected. Export a backup first.")
        actionText: qsTr("Clear All Learning Data")
        destructiveColor: root.destructiveColor
        shown: controls.confirmClear
        onAccepted: controls.clearAll()
        onRejected: controls.cancelConfirmation()
    }

    // Said once the restore or clear has worked: the data changed out of sight, in the windows behind.
    Dialog {
        objectName: "doneAlert"
        title: controls.noticeTitle
        modal: true
        anchors.centerIn: Overlay.overlay
        width: Math.min(420, Overlay.overlay ? Overlay.overlay.width - 40 : 420)
        visible: controls.showsNotice
        standardButtons: Dialog.Ok
        onClosed: controls.dismissNotice()
        Label {
            width: parent.width
            text: controls.noticeMessage
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
    }

    Dialog {
        objectName: "errorAlert"
        title: qsTr("Unable to Save Changes")
        modal: true
        anchors.centerIn: Overlay.overlay
        width: Math.min(420, Overlay.overlay ? Overlay.overlay.width - 40 : 420)
        visible: controls.showsError
        standardButtons: Dialog.Ok
        onClosed: controls.dismissError()
        Label {
            width: parent.width
            text: controls.errorMessage
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
    }
}
