import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Tasks.Detail

// The checklist of a task: add, tick, move, delete and open a subtask; progress may follow it.
GlassPanel {
    id: panel
    property alias taskID: subtasks.taskID
    property alias services: subtasks.services
    property color tint: TindrelStyle.blue
    readonly property alias panelState: subtasks
    signal openSubtask(string id)

    implicitHeight: content.implicitHeight + 40

    TaskSubtasksPanelState { id: subtasks; services: TaskServices }

    ColumnLayout {
        id: content
        width: parent.width
        spacing: 14
        RowLayout {
            Layout.fillWidth: true
            TindrelSymbol { name: "checklist"; size: 15; color: TindrelStyle.ink }
            TindrelText { text: qsTr("Subtasks"); font.pixelSize: TindrelStyle.headlineSize + 1; font.weight: Font.Bold }
            Item { Layout.fillWidth: true }
            TindrelText {
                visible: subtasks.hasSubtasks
                text: subtasks.countText
                font.pixelSize: TindrelStyle.captionSize
                font.weight: Font.DemiBold
                color: TindrelStyle.secondaryText
            }
            TaskDetailToolButton {
                objectName: "addSubtaskButton"
                symbol: "plus"
                Accessible.name: qsTr("Add Subtask")
                onClicked: addDialog.open()
            }
        }
        TaskDetailToggle {
            Layout.fillWidth: true
            tint: panel.tint
            visible: subtasks.hasSubtasks
            text: qsTr("Calculate progress from subtasks")
            checked: subtasks.usesSubtasksForProgress
            onToggled: checked => subtasks.usesSubtasksForProgress = checked
        }
        TindrelText {
            visible: !subtasks.hasSubtasks
            text: qsTr("Break this task into smaller actions.")
            font.pixelSize: TindrelStyle.subheadlineSize + 1
            color: TindrelStyle.secondaryText
        }
        Repeater {
            model: subtasks.rows
            delegate: ColumnLayout {
                id: row
                required property var modelData
                required property int index
                Layout.fillWidth: true
                spacing: 8
                Rectangle { visible: row.index > 0; Layout.fillWidth: true; implicitHeight: 1; color: TindrelStyle.quaternaryFill }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    TaskDetailToolButton {
                        symbol: row.modelData.completed ? "checkmark.circle.fill" : "circle"
                        tint: row.modelData.completed ? TindrelStyle.green : TindrelStyle.secondaryText
                        textSize: TindrelStyle.title3Size
                        Accessible.name: row.modelData.title
                        onClicked: subtasks.toggle(row.modelData.id)
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 3
                        TindrelText {
                            Layout.fillWidth: true
                            text: row.modelData.title
                            elide: Text.ElideRight
                            font.pixelSize: TindrelStyle.subheadlineSize + 1
                            font.weight: Font.DemiBold
                            font.strikeout: row.modelData.completed
                        }
                        TindrelText {
                            text: row.modelData.caption
                            font.pixelSize: TindrelStyle.captionSize
                            color: TindrelStyle.secondaryText
                        }
                        TapHandler { onTapped: panel.openSubtask(row.modelData.id) }
                    }
                    TaskDetailToolButton {
                        symbol: "ellipsis"
                        Accessible.name: qsTr("Actions")
                        onClicked: menu.popup()
                        Menu {
                            id: menu
                            MenuItem { text: qsTr("Move Up"); enabled: !row.modelData.first; onTriggered: subtasks.move(row.index, -1) }
                            MenuItem { text: qsTr("Move Down"); enabled: !row.modelData.last; onTriggered: subtasks.move(row.index, 1) }
                            MenuSeparator {}
                            MenuItem { text: qsTr("Delete"); palette.windowText: "#d0342c"; onTriggered: subtasks.remove(row.modelData.id) }
                        }
                    }
                }
            }
        }
    }

    TaskTextDialog {
        id: addDialog
        title: qsTr("Add Subtask")
        canAccept: titleField.text.trim().length > 0
        onAccepted: {
            subtasks.addSubtask(titleField.text)
            titleField.text = ""
        }
        onRejected: titleField.text = ""
        TextField {
            id: titleField
            Layout.fillWidth: true
            placeholderText: qsTr("Subtask Title")
            focus: true
        }
    }
}
