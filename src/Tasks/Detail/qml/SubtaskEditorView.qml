import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Tasks.Detail

// One subtask's title, completion, target date and estimated time; each change is saved at once,
// the title when editing ends.
FocusScope {
    id: editor
    property alias taskID: subtasks.taskID
    property alias services: subtasks.services
    property string subtaskID
    signal done()

    TaskSubtasksPanelState { id: subtasks; services: TaskServices }

    Rectangle { anchors.fill: parent; color: TindrelStyle.windowBackground }
    readonly property var values: { subtasks.rows; return subtasks.subtask(editor.subtaskID) }

    function leave() {
        subtasks.finishEditing(editor.subtaskID)
        editor.done()
    }
    Component.onDestruction: subtasks.finishEditing(editor.subtaskID)

    TaskDetailNavigationBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTr("Edit Subtask")
        onBack: editor.leave()
    }
    Flickable {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: form.implicitHeight + 40
        clip: true
        ColumnLayout {
            id: form
            y: 20
            x: (parent.width - width) / 2
            width: Math.min(620, parent.width - 40)
            spacing: 18
            GlassPanel {
                Layout.fillWidth: true
                implicitHeight: subtaskSection.implicitHeight + 40
                ColumnLayout {
                    id: subtaskSection
                    width: parent.width
                    spacing: 10
                    TindrelText { text: qsTr("Subtask"); font.weight: Font.Bold }
                    TaskDetailTextField {
                        Layout.fillWidth: true
                        placeholderText: qsTr("Subtask Title")
                        text: editor.values.title ?? ""
                        onTextEdited: subtasks.setTitle(editor.subtaskID, text)
                        onEditingFinished: subtasks.finishEditing(editor.subtaskID)
                    }
                    TaskDetailToggle {
                        Layout.fillWidth: true
                        text: qsTr("Completed")
                        checked: editor.values.completed ?? false
                        onToggled: checked => subtasks.setCompleted(editor.subtaskID, checked)
                    }
                }
            }
            GlassPanel {
                Layout.fillWidth: true
                implicitHeight: planSection.implicitHeight + 40
                ColumnLayout {
                    id: planSection
                    width: parent.width
                    spacing: 10
                    TindrelText { text: qsTr("Plan"); font.weight: Font.Bold }
                    TaskDetailToggle {
                        Layout.fillWidth: true
                        text: qsTr("Target Date")
                        checked: editor.values.hasTargetDate ?? false
                        onToggled: checked => subtasks.setHasTargetDate(editor.subtaskID, checked)
                    }
                    TindrelDatePicker {
                        visible: editor.values.hasTargetDate ?? false
                        label: qsTr("Date")
                        showsTime: false
                        date: editor.values.targetDate ?? subtasks.now()
                        onPicked: value => subtasks.setTargetDate(editor.subtaskID, value)
                    }
                    RowLayout {
                        TindrelText { text: qsTr("Estimated Time") }
                        Item { Layout.fillWidth: true }
                        ComboBox {
                            Accessible.name: qsTr("Estimated Time")
                            model: subtasks.estimateOptions
                            textRole: "text"
                            valueRole: "minutes"
                            currentIndex: subtasks.estimateOptions.findIndex(o => o.minutes === Number(editor.values.estimatedMinutes ?? 0))
                            onActivated: subtasks.setEstimatedMinutes(editor.subtaskID, currentValue)
                        }
                    }
                }
            }
        }
    }
    Keys.onEscapePressed: editor.leave()
}
