import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Tasks.Detail

// One milestone of the timeline editor: its completion (shown only), name, target date and place.
ColumnLayout {
    id: row
    property var milestone: ({})
    property int index
    property int count
    property var editor

    spacing: 12
    Layout.topMargin: 6
    Layout.bottomMargin: 6

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        TindrelSymbol {
            name: row.milestone.completed ? "checkmark.circle.fill" : "circle"
            size: 16
            color: row.milestone.completed ? TindrelStyle.green : TindrelStyle.secondaryText
        }
        TaskDetailTextField {
            Layout.fillWidth: true
            placeholderText: qsTr("Milestone Name")
            text: row.milestone.title ?? ""
            font.pixelSize: TindrelStyle.headlineSize + 1
            onTextEdited: row.editor.setTitle(row.index, text)
        }
        TaskDetailToolButton {
            symbol: "ellipsis"
            Accessible.name: qsTr("Actions")
            onClicked: menu.popup()
            Menu {
                id: menu
                MenuItem { text: qsTr("Move Up"); enabled: row.index > 0; onTriggered: row.editor.moveMilestone(row.index, row.index - 1) }
                MenuItem { text: qsTr("Move Down"); enabled: row.index < row.count - 1; onTriggered: row.editor.moveMilestone(row.index, row.index + 1) }
                MenuSeparator {}
                MenuItem { text: qsTr("Delete"); enabled: row.count > 1; onTriggered: row.editor.deleteMilestone(row.index) }
            }
        }
    }
    TaskDetailToggle {
                        Layout.fillWidth: true
        text: qsTr("Target Date")
        checked: row.milestone.hasTargetDate ?? false
        onToggled: checked => row.editor.setHasTargetDate(row.index, checked)
    }
    TindrelDatePicker {
        visible: row.milestone.hasTargetDate ?? false
        label: qsTr("Date")
        showsTime: false
        date: row.milestone.targetDate ?? row.editor.now()
        tint: TindrelStyle.deepGreen
        onPicked: value => row.editor.setTargetDate(row.index, value)
    }
}
