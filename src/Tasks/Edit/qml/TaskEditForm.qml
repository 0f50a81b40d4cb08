import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.Create
import Tindrel.Recurrence
import Tindrel.Reminders
import Tindrel.Tasks.Edit

// The edit form of one task: six sections over the form state, "Cancel" and "Save Changes" in
// its bar, and the scope question of a repeating task. Every rule lives in the state.
FocusScope {
    id: root
    property var store: null
    property string taskID
    readonly property alias formState: edit
    readonly property color tint: TindrelStyle.pair(edit.typeTintLight, edit.typeTintDark)
    signal closeRequested()
    signal saved()

    // The window's palette; what the form holds selects and highlights in the task type's tint.
    TindrelWindowPalette { item: root }

    // The index of the entry whose `key` holds `value`; read here so the binding follows both.
    function indexIn(list, key, value) {
        for (let i = 0; i < list.length; ++i) {
            if (list[i][key] === value)
                return i
        }
        return -1
    }

    TaskEditFormState {
        id: edit
        services: TaskServices
        store: root.store
        taskID: root.taskID
        onSaved: root.saved()
        onIsShowingSeriesScopeChanged: if (isShowingSeriesScope) scopeDialog.open()
    }

    // Opened, the form is ready for typing into the title; back from an editor page, too.
    StackView.onActivated: titleInput.forceActiveFocus()

    TindrelBackground {}

    CreateNavigationBar {
        id: bar
        palette.highlight: root.tint
        x: 12
        width: parent.width - 24
        showsBack: false
        title: qsTr("Edit Task")
        Button {
            objectName: "task.save"
            text: qsTr("Save Changes")
            font.weight: Font.DemiBold
            highlighted: true
            enabled: edit.canSave
            Accessible.name: qsTr("Save Changes")
            onClicked: edit.requestSave()
            TindrelFocusRing { shown: parent.visualFocus }
        }
    }
    Button {
        objectName: "task.cancel"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: bar.verticalCenter
        text: qsTr("Cancel")
        flat: true
        onClicked: root.closeRequested()
        TindrelFocusRing { shown: parent.visualFocus }
    }

    Rectangle {
        id: errorBanner
        objectName: "saveError"
        visible: edit.errorMessage.length > 0
        anchors.top: bar.bottom
        x: 20
        width: parent.width - 40
        height: visible ? errorText.implicitHeight + 20 : 0
        radius: 10
        color: Qt.rgba(0.85, 0.2, 0.15, TindrelStyle.dark ? 0.30 : 0.14)
        TindrelText {
            id: errorText
            x: 12; y: 10
            width: parent.width - 24
            wrapMode: Text.Wrap
            text: edit.errorMessage
            color: TindrelStyle.ink
            font.pixelSize: TindrelStyle.subheadlineSize + 1
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        anchors.topMargin: bar.height + errorBanner.height + (errorBanner.visible ? 8 : 0)
        contentHeight: content.height + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        visible: edit.loaded
        palette.highlight: root.tint

        Column {
            id: content
            x: 20
            y: 12
            width: flick.width - 40
            spacing: 18

            TaskEditFormSection {
                width: parent.width
                title: qsTr("Details")
                TaskEditFormRow {
                    label: qsTr("Title")
                    TextField {
                        id: titleInput
                        objectName: "titleField"
                        width: Math.min(360, content.width * 0.62)
                        text: edit.title
                        Accessible.name: qsTr("Title")
                        onTextEdited: edit.title = text
                    }
                }
                TaskEditFormRow {
                    label: qsTr("Type")
                    ComboBox {
                        objectName: "typePicker"
                        width: 220
                        model: edit.typeOptions
                        textRole: "title"
                        valueRole: "value"
                        currentIndex: root.indexIn(edit.typeOptions, "value", edit.selectedType)
                        Accessible.name: qsTr("Type")
                        onActivated: edit.selectedType = currentValue
                    }
                }
                TaskEditFormRow {
                    visible: edit.isCustomType
                    label: edit.customTypeNameLabel
                    TextField {
                        objectName: "customTypeField"
                        width: 220
                        text: edit.customTypeName
                        Accessible.name: edit.customTypeNameLabel
                        onTextEdited: edit.customTypeName = text
                    }
                }
                TaskEditFormRow {
                    label: qsTr("Subject")
                    ComboBox {
                        objectName: "subjectPicker"
                        width: 220
                        model: edit.subjectOptions
                        textRole: "title"
                        valueRole: "value"
                        currentIndex: root.indexIn(edit.subjectOptions, "value", edit.selectedSubject)
                        Accessible.name: qsTr("Subject")
                        onActivated: edit.selectedSubject = currentValue
                    }
                }
                TaskEditFormRow {
                    visible: edit.hasSelectedCourse
                    label: qsTr("ManageBac Course")
                    TindrelText {
                        objectName: "courseName"
                        width: Math.min(implicitWidth, content.width * 0.55)
                        elide: Text.ElideRight
                        text: edit.selectedCourseName
                        color: TindrelStyle.secondaryText
                    }
                }
                TaskEditFormRow {
                    visible: edit.hasSelectedCourse && edit.availableUnits.length > 0
                    label: qsTr("Unit")
                    ComboBox {
                        objectName: "unitPicker"
                        width: 220
                        textRole: "title"
                        valueRole: "id"
                        model: [{ id: "", title: qsTr("No Unit") }].concat(edit.availableUnits)
                        currentIndex: Math.max(0, root.indexIn(model, "id", edit.selectedUnitID))
                        Accessible.name: qsTr("Unit")
                        onActivated: edit.selectedUnitID = currentValue
                    }
                }
            }

            TaskEditFormSection {
                width: parent.width
                title: TaskCreation.descriptionTitle
                CreateGrowingTextArea {
                    objectName: "task.description"
                    width: parent.width
                    text: edit.detail
                    placeholder: TaskCreation.descriptionTitle
                    onEdited: value => edit.detail = value
                }
            }

            TaskEditScheduleSection {
                width: parent.width
                edit: root.formState
                tint: root.tint
                onRemindersRequested: root.StackView.view.push(reminderPage)
                onRepeatRequested: root.StackView.view.push(recurrencePage)
            }

            TaskEditFormSection {
                width: parent.width
                title: qsTr("Learning Progress")
                CreateToggleRow {
                    width: parent.width
                    title: qsTr("Track Progress")
                    tint: root.tint
                    checked: edit.tracksProgress
                    onToggled: on => edit.tracksProgress = on
                }
                TindrelSegmentedPicker {
                    width: parent.width
                    visible: edit.tracksProgress
                    title: qsTr("Progress Type")
                    values: ["percentage", "stage"]
                    selection: edit.progressKind
                    label: function (v) { return TaskCreation.progressKinds[v === "stage" ? 1 : 0].title }
                    onActivated: value => edit.progressKind = value
                }
                TaskEditFormRow {
                    visible: edit.tracksProgress && edit.progressKind === "stage"
                    label: qsTr("Stage")
                    ComboBox {
                        objectName: "stagePicker"
                        width: 220
                        model: edit.stageTitles
                        currentIndex: edit.stageOptions.indexOf(edit.stageName)
                        displayText: currentIndex < 0 ? edit.stageName : currentText
                        Accessible.name: qsTr("Stage")
                        onActivated: index => edit.stageName = edit.stageOptions[index]
                    }
                }
                PercentageProgressEditor {
                    width: parent.width
                    visible: edit.tracksProgress && edit.progressKind === "percentage"
                    value: edit.percentageProgress
                    tint: root.tint
                    onEdited: value => edit.percentageProgress = value
                }
            }

            TaskEditFormSection {
                width: parent.width
                title: qsTr("Academic Planning")
                TaskAcademicPlanningEditor {
                    id: planning
                    width: parent.width
                    taskType: edit.selectedType
                    subject: edit.selectedSubject
                    courseID: edit.selectedCourseID
                    selectedTopicIDs: edit.selectedTopicIDs
                    examScope: edit.examScope
                    targetScore: edit.targetScore
                    pastPaperTarget: edit.pastPaperTarget
                    pastPapersCompleted: edit.pastPapersCompleted
                    onTopicToggled: id => edit.toggleTopic(id)
                    onExamScopeEdited: scope => edit.examScope = scope
                    onTargetScoreEdited: score => edit.targetScore = score
                    onPastPaperTargetEdited: target => edit.pastPaperTarget = target
                    onPastPapersCompletedEdited: completed => edit.pastPapersCompleted = completed
                }
            }

            TaskEditFormSection {
                width: parent.width
                title: qsTr("Notes")
                CreateGrowingTextArea {
                    objectName: "notesField"
                    width: parent.width
                    text: edit.notes
                    placeholder: qsTr("Notes")
                    onEdited: value => edit.notes = value
                }
            }
        }
    }

    TaskEditScopeDialog {
        id: scopeDialog
        palette.highlight: root.tint
        onScopeChosen: scope => edit.saveChanges(scope)
        onCancelled: edit.cancelSeriesScope()
    }

    Component {
        id: reminderPage
        TaskEditPushedPage {
            title: qsTr("Reminders")
            page: ReminderEditorPage { editor: edit.makeReminderEditor(); tint: root.tint }
        }
    }
    Component {
        id: recurrencePage
        TaskEditPushedPage {
            title: qsTr("Repeat")
            page: RecurrenceEditorPage { editor: edit.makeRecurrenceEditor(); tint: root.tint }
        }
    }
}
