import QtQuick
import Tindrel.Create
import Tindrel.Intelligence.Workspace
import Tindrel.Tasks.Edit

// The New Task sheet's content: the creation screens on their own navigation stack.
FocusScope {
    id: content
    property var store
    /** The student closed the sheet without creating. */
    signal close()
    /** A task was created: the window shows the Tasks page. */
    signal complete()

    CreateTaskSheet {
        anchors.fill: parent
        focus: true
        store: content.store
        // The notice-to-tasks screen, pushed from the chooser's "Add with Intelligence" row.
        intelligenceComponent: Component { IntelligenceCreateView { store: content.store } }
        // The edit form's academic-planning editor, over the new task's form.
        planningEditor: TaskAcademicPlanningEditor {
            property var form: null
            taskType: form ? form.taskType : ""
            subject: form ? form.selectedSubject : ""
            courseID: form ? form.selectedCourseID : ""
            selectedTopicIDs: form ? form.selectedTopicIDs : []
            examScope: form ? form.examScope : ""
            targetScore: form ? form.targetScore : undefined
            pastPaperTarget: form ? form.pastPaperTarget : 0
            pastPapersCompleted: form ? form.pastPapersCompleted : 0
            onTopicToggled: id => form.toggleTopic(id)
            onExamScopeEdited: scope => form.examScope = scope
            onTargetScoreEdited: score => form.targetScore = score
            onPastPaperTargetEdited: target => form.pastPaperTarget = target
            onPastPapersCompletedEdited: completed => form.pastPapersCompleted = completed
        }
        onCloseRequested: content.close()
        onCompleted: content.complete()
    }
}
