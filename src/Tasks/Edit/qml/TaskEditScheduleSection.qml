import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.Create
import Tindrel.Tasks.Edit

// The form's "Schedule" section: deadline, planned date, priority, estimate, reminders and repeat.
TaskEditFormSection {
    id: section
    property TaskEditFormState edit
    property color tint: TindrelStyle.blue
    signal remindersRequested()
    signal repeatRequested()

    title: qsTr("Schedule")

    function indexIn(list, key, value) {
        for (let i = 0; i < list.length; ++i) {
            if (list[i][key] === value)
                return i
        }
        return -1
    }

    CreateToggleRow {
        objectName: "deadlineToggle"
        width: parent.width
        title: qsTr("Deadline")
        tint: section.tint
        checked: section.edit.hasDeadline
        enabled: section.edit.canToggleDeadline
        onToggled: on => section.edit.hasDeadline = on
    }
    CreateDateRow {
        width: parent.width
        visible: section.edit.hasDeadline
        title: qsTr("Date")
        tint: section.tint
        date: section.edit.deadline
        onPicked: value => section.edit.deadline = value
    }
    CreateToggleRow {
        width: parent.width
        title: qsTr("Planned Date")
        tint: section.tint
        checked: section.edit.hasPlannedDate
        onToggled: on => section.edit.hasPlannedDate = on
    }
    CreateDateRow {
        width: parent.width
        visible: section.edit.hasPlannedDate
        title: qsTr("Plan For")
        tint: section.tint
        date: section.edit.plannedDate
        onPicked: value => section.edit.plannedDate = value
    }
    TindrelSegmentedPicker {
        objectName: "priorityPicker"
        width: parent.width
        title: qsTr("Priority")
        values: [0, 1, 2]
        selection: section.edit.priority
        label: function (v) { return TaskCreation.priorities[v].title }
        onActivated: value => section.edit.choosePriority(value)
    }
    TaskEditFormRow {
        label: qsTr("Estimated Time")
        ComboBox {
            objectName: "estimatedTime"
            width: 160
            textRole: "text"
            valueRole: "minutes"
            model: TaskCreation.estimatedTimes
            currentIndex: Math.max(0, section.indexIn(TaskCreation.estimatedTimes, "minutes", section.edit.estimatedMinutes))
            Accessible.name: qsTr("Estimated Time")
            onActivated: section.edit.estimatedMinutes = currentValue
        }
    }
    CreateNavigationRow {
        objectName: "remindersRow"
        width: parent.width
        title: qsTr("Reminders")
        symbol: "bell.badge"
        summary: section.edit.reminderSummary
        onClicked: section.remindersRequested()
    }
    CreateNavigationRow {
        objectName: "repeatRow"
        width: parent.width
        title: qsTr("Repeat")
        symbol: "repeat"
        summary: section.edit.recurrenceSummary
        enabled: !section.edit.isRecurring
        onClicked: section.repeatRequested()
    }
}
