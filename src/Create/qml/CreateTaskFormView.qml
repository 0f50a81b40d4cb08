import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.Create
import Tindrel.Recurrence
import Tindrel.Reminders

// The full form of one task type: header, every field in a fixed order, and the save button.
// Every rule lives in the form state; this page only lays it out.
CreatePage {
    id: root
    property string taskType
    // The academic-planning editor of the task forms, given by the host that has it; it receives
    // the form as `form` and takes no room when it has nothing to show.
    property Component planningEditor: null
    signal completed()

    readonly property CreateTaskFormState form: formState
    readonly property var info: TaskCreation.typeInfo(taskType)
    readonly property color tint: TindrelStyle.pair(info.tintLight, info.tintDark)

    CreateTaskFormState { id: formState; services: TaskServices; taskType: root.taskType }

    Connections {
        target: root.form
        function onCompleted() { root.completed() }
    }
    // Shown again after a pushed editor: the first subject is chosen only while none is.
    StackView.onActivated: if (form) form.subjectGridShown()

    TindrelBackground {}

    CreateNavigationBar {
        id: bar
        x: 12
        width: parent.width - 24
        showsBack: root.StackView.index > 0
        onBackRequested: root.StackView.view.pop()
    }

    Flickable {
        id: flick
        anchors.fill: parent
        anchors.topMargin: bar.height
        contentHeight: content.height + 18 + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            x: 20
            y: 18
            width: flick.width - 40
            spacing: 18

            FormHeader { width: parent.width; type: root.taskType }

            GlassPanel {
                id: panel
                width: parent.width
                height: fields.height + 40
                padding: 20
                cornerRadius: 28
                interactive: false

                Column {
                    id: fields
                    width: panel.width - 40
                    spacing: 18

                    TindrelFieldLabel { text: qsTr("Title") }
                    TextField {
                        objectName: "titleField"
                        width: parent.width
                        text: root.form ? root.form.title : ""
                        placeholderText: root.info.titlePlaceholder || ""
                        background: null
                        leftPadding: 0
                        color: TindrelStyle.ink
                        font.pixelSize: TindrelStyle.title3Size + 2
                        font.weight: Font.DemiBold
                        Accessible.name: qsTr("Title")
                        onTextEdited: root.form.title = text
                    }
                    TindrelFieldLabel { text: TaskCreation.descriptionTitle }
                    CreateGrowingTextArea {
                        width: parent.width
                        text: root.form ? root.form.detail : ""
                        placeholder: TaskCreation.descriptionTitle
                        onEdited: value => root.form.detail = value
                    }
                    CreateDivider { width: parent.width }

                    TindrelFieldLabel { text: qsTr("Subject") }
                    Grid {
                        id: subjects
                        objectName: "subjectGrid"
                        width: parent.width
                        columns: 2
                        rowSpacing: 10
                        columnSpacing: 10
                        Component.onCompleted: if (root.form) root.form.subjectGridShown()
                        Repeater {
                            model: root.form ? root.form.subjectOptions : []
                            delegate: SelectableChip {
                                required property string modelData
                                width: (subjects.width - subjects.columnSpacing) / 2
                                title: TaskCreation.subjectDisplayName(modelData)
                                isSelected: root.form.selectedSubject === modelData
                                onClicked: root.form.chooseSubject(modelData)
                            }
                        }
                    }

                    CreateDivider { width: parent.width; visible: root.form && root.form.hasSelectedCourse }
                    Item {
                        width: parent.width
                        height: 24
                        visible: root.form && root.form.hasSelectedCourse
                        Text { textFormat: Text.PlainText; anchors.left: parent.left; text: qsTr("ManageBac Course"); color: TindrelStyle.ink; font.pixelSize: TindrelStyle.bodySize }
                        TindrelText {
                            anchors.right: parent.right
                            width: Math.min(implicitWidth, parent.width * 0.6)
                            elide: Text.ElideRight
                            text: root.form ? root.form.selectedCourseName : ""
                            color: TindrelStyle.secondaryText
                        }
                    }
                    Item {
                        width: parent.width
                        height: unitBox.implicitHeight
                        visible: root.form && root.form.hasSelectedCourse && root.form.availableUnits.length > 0
                        Text { textFormat: Text.PlainText; anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; text: qsTr("Unit"); color: TindrelStyle.ink; font.pixelSize: TindrelStyle.bodySize }
                        ComboBox {
                            id: unitBox
                            anchors.right: parent.right
                            width: Math.min(260, parent.width * 0.6)
                            textRole: "title"
                            valueRole: "id"
                            model: [{ id: "", title: qsTr("No Unit") }].concat(root.form ? root.form.availableUnits : [])
                            currentIndex: Math.max(0, indexOfValue(root.form ? root.form.selectedUnitID : ""))
                            Accessible.name: qsTr("Unit")
                            onActivated: root.form.selectedUnitID = currentValue
                        }
                    }
                    CreateDivider { width: parent.width }

                    CreateToggleRow {
                        width: parent.width
                        title: qsTr("Deadline")
                        tint: root.tint
                        checked: root.form ? root.form.hasDeadline : false
                        enabled: root.form && !root.form.hasRecurrenceRule
                        onToggled: on => root.form.hasDeadline = on
                    }
                    CreateDateRow {
                        width: parent.width
                        visible: root.form && root.form.hasDeadline
                        title: qsTr("Date")
                        pickerName: "deadlinePicker"
                        tint: root.tint
                        date: root.form ? root.form.deadline : TaskCreation.now()
                        onPicked: value => root.form.deadline = value
                    }
                    CreateToggleRow {
                        width: parent.width
                        title: qsTr("Planned Date")
                        tint: root.tint
                        checked: root.form ? root.form.hasPlannedDate : false
                        onToggled: on => root.form.hasPlannedDate = on
                    }
                    CreateDateRow {
                        width: parent.width
                        visible: root.form && root.form.hasPlannedDate
                        title: qsTr("Plan For")
                        tint: root.tint
                        date: root.form ? root.form.plannedDate : TaskCreation.now()
                        onPicked: value => root.form.plannedDate = value
                    }
                    CreateNavigationRow {
                        width: parent.width
                        title: qsTr("Reminders")
                        symbol: "bell.badge"
                        summary: root.form ? root.form.reminderSummary : ""
                        objectName: "remindersRow"
                        enabled: root.form !== null
                        onClicked: root.StackView.view.push(reminderPage)
                    }
                    CreateDivider { width: parent.width }
                    CreateNavigationRow {
                        width: parent.width
                        title: qsTr("Repeat")
                        symbol: "repeat"
                        summary: root.form ? root.form.recurrenceSummary : ""
                        objectName: "repeatRow"
                        enabled: root.form !== null
                        onClicked: root.StackView.view.push(recurrencePage)
                    }
                    CreateDivider { width: parent.width }

                    TindrelFieldLabel { text: qsTr("Priority") }
                    TindrelSegmentedPicker {
                        width: parent.width
                        title: qsTr("Priority")
                        values: [0, 1, 2]
                        selection: root.form ? root.form.priority : 1
                        label: function (v) { return TaskCreation.priorities[v].title }
                        onActivated: value => root.form.choosePriority(value)
                    }
                    Item {
                        width: parent.width
                        height: estimate.implicitHeight
                        Text { textFormat: Text.PlainText; anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; text: qsTr("Estimated Time"); color: TindrelStyle.ink; font.pixelSize: TindrelStyle.bodySize }
                        ComboBox {
                            id: estimate
                            objectName: "estimatedTime"
                            anchors.right: parent.right
                            width: 160
                            textRole: "text"
                            valueRole: "minutes"
                            model: TaskCreation.estimatedTimes
                            currentIndex: Math.max(0, indexOfValue(root.form ? root.form.estimatedMinutes : 0))
                            Accessible.name: qsTr("Estimated Time")
                            onActivated: root.form.estimatedMinutes = currentValue
                        }
                    }
                    Loader {
                        objectName: "planningEditor"
                        width: parent.width
                        active: root.form !== null && root.planningEditor !== null
                        visible: item !== null && !item.planning.isEmpty
                        sourceComponent: root.planningEditor
                        onLoaded: item.form = Qt.binding(() => root.form)
                    }
                    CreateDivider { width: parent.width }

                    CreateToggleRow {
                        width: parent.width
                        title: qsTr("Track Progress")
                        tint: root.tint
                        checked: root.form ? root.form.tracksProgress : false
                        onToggled: on => root.form.tracksProgress = on
                    }
                    TindrelFieldLabel { visible: root.form && root.form.tracksProgress; text: qsTr("Progress") }
                    TindrelSegmentedPicker {
                        width: parent.width
                        visible: root.form && root.form.tracksProgress
                        title: qsTr("Progress Type")
                        values: ["percentage", "stage"]
                        selection: root.form ? root.form.progressKind : "percentage"
                        label: function (v) { return TaskCreation.progressKinds[v === "stage" ? 1 : 0].title }
                        onActivated: value => root.form.progressKind = value
                    }
                    StageProgressEditor {
                        width: parent.width
                        visible: root.form && root.form.tracksProgress && root.form.progressKind === "stage"
                        stageName: root.form ? root.form.stageName : ""
                        options: root.info.stageOptions || []
                        tint: root.tint
                        onEdited: name => root.form.stageName = name
                    }
                    PercentageProgressEditor {
                        width: parent.width
                        visible: root.form && root.form.tracksProgress && root.form.progressKind === "percentage"
                        value: root.form ? root.form.percentageProgress : 0
                        tint: root.tint
                        onEdited: value => root.form.percentageProgress = value
                    }
                    CreateDivider { width: parent.width }

                    TindrelFieldLabel { text: qsTr("Notes") }
                    CreateGrowingTextArea {
                        width: parent.width
                        text: root.form ? root.form.notes : ""
                        placeholder: qsTr("Notes")
                        onEdited: value => root.form.notes = value
                    }
                }
            }

            TindrelPrimaryButton {
                objectName: "saveButton"
                width: parent.width
                title: qsTr("Save Task")
                systemImage: "checkmark"
                isDisabled: !root.form || !root.form.canSave
                onClicked: root.form.saveTask()
            }
        }
    }

    Component {
        id: reminderPage
        CreateEditorPage {
            title: qsTr("Reminders")
            page: ReminderEditorPage { editor: root.form.makeReminderEditor(); tint: root.tint }
        }
    }
    Component {
        id: recurrencePage
        CreateEditorPage {
            title: qsTr("Repeat")
            page: RecurrenceEditorPage { editor: root.form.makeRecurrenceEditor(); tint: root.tint }
        }
    }
}
