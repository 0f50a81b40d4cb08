import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Desktop.Settings

// The Data tab: the number of stored tasks, the backup export, import and restore, and what a backup holds.
MacSettingsForm {
    id: tab

    required property MacBackupSettingsState backup

    onVisibleChanged: if (visible) backup.refresh()

    MacSettingsSection {
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        title: qsTr("Task Storage")
        MacSettingsFormRow { objectName: "taskCount"; label: qsTr("Tasks"); value: tab.backup.taskCountText }
        RowLayout {
            spacing: 8
            MacSettingsButton {
                objectName: "exportBackup"
                text: qsTr("Export Backup")
                symbol: "square.and.arrow.up"
                enabled: !tab.backup.isReadingBackup
                onClicked: tab.backup.prepareBackupExport()
            }
            MacSettingsButton {
                objectName: "importBackup"
                text: qsTr("Import Backup")
                symbol: "square.and.arrow.down"
                enabled: !tab.backup.isReadingBackup
                onClicked: tab.backup.requestImport()
            }
        }
        MacSettingsButton {
            objectName: "restoreAutomaticBackup"
            visible: tab.backup.isAutomaticBackupAvailable
            text: qsTr("Restore Automatic Backup")
            symbol: "clock.arrow.circlepath"
            enabled: !tab.backup.isReadingBackup
            onClicked: tab.backup.restoreAutomaticBackup()
        }
        RowLayout {
            visible: tab.backup.isReadingBackup
            spacing: 8
            BusyIndicator { running: parent.visible; implicitWidth: 20; implicitHeight: 20 }
            Label {
                textFormat: Text.PlainText
                text: qsTr("Reading the backup…")
                color: TindrelStyle.secondaryText
                font.pixelSize: TindrelStyle.calloutSize
            }
        }
    }

    // What the student takes away in the file, and what stays only here.
    MacSettingsCaption {
        objectName: "backupContents"
        text: qsTr("A backup holds your tasks with their checklists, links, reminders and grades, and your courses, units, topics and assessments. It leaves out school messages, teachers, the timetable, attendance, writing projects, AI chats and your settings.")
    }
    MacSettingsCaption {
        text: qsTr("Backups stay under your control and are saved only where you choose.")
    }
}
