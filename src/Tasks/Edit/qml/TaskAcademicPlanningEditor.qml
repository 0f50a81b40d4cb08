import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.Tasks.Edit

// The academic-planning block of a task form: the topics of its subject or course, and for exam
// and revision tasks the exam plan. The values are the form's: every change goes back through
// the signals, and the form keeps the bounds.
Column {
    id: root
    property string taskType
    property string subject
    property string courseID
    /** The caller's live topic query; left out, every stored topic by title. */
    property var topics: undefined
    property var selectedTopicIDs: []
    property string examScope
    property var targetScore: undefined
    property int pastPaperTarget: 0
    property int pastPapersCompleted: 0
    readonly property alias planning: planning

    signal topicToggled(string id)
    signal examScopeEdited(string scope)
    signal targetScoreEdited(var score)
    signal pastPaperTargetEdited(int target)
    signal pastPapersCompletedEdited(int completed)

    visible: !planning.isEmpty
    spacing: 14

    TaskAcademicPlanningEditorState {
        id: planning
        services: TaskServices
        topics: root.topics
        taskType: root.taskType
        subject: root.subject
        courseID: root.courseID
    }

    Column {
        width: root.width
        visible: planning.showsTopics
        spacing: 8
        TindrelFieldLabel { text: qsTr("Topics") }
        FlowingTopicPicker {
            objectName: "topicPicker"
            width: parent.width
            topics: planning.availableTopics
            selection: root.selectedTopicIDs
            onToggled: id => root.topicToggled(id)
        }
    }

    Column {
        width: root.width
        visible: planning.showsExamPlan
        spacing: 10
        TindrelFieldLabel { text: qsTr("Exam Planning") }
        CreateGrowingTextArea {
            objectName: "examScopeField"
            width: parent.width
            text: root.examScope
            placeholder: qsTr("Exam Scope")
            onEdited: value => root.examScopeEdited(value)
        }
        Item {
            width: parent.width
            height: scoreField.implicitHeight
            Text {
                textFormat: Text.PlainText
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Target Score")
                color: TindrelStyle.ink
                font.pixelSize: TindrelStyle.bodySize
            }
            TextField {
                id: scoreField
                objectName: "targetScoreField"
                anchors.right: parent.right
                width: 110
                horizontalAlignment: TextInput.AlignRight
                placeholderText: qsTr("Not Set")
                text: planning.scoreText(root.targetScore)
                color: TindrelStyle.ink
                Accessible.name: qsTr("Target Score")
                onTextEdited: root.targetScoreEdited(planning.parseScore(text))
                onEditingFinished: text = Qt.binding(() => planning.scoreText(root.targetScore))
            }
        }
        Item {
            width: parent.width
            height: doneStepper.implicitHeight
            Text {
                textFormat: Text.PlainText
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: planning.completedLabel(root.pastPapersCompleted, root.pastPaperTarget)
                color: TindrelStyle.ink
                font.pixelSize: TindrelStyle.bodySize
            }
            SpinBox {
                id: doneStepper
                objectName: "pastPapersCompletedStepper"
                anchors.right: parent.right
                from: 0
                to: planning.completedLimit(root.pastPaperTarget)
                value: root.pastPapersCompleted
                editable: false
                Accessible.name: qsTr("Past Papers")
                onValueModified: root.pastPapersCompletedEdited(value)
            }
        }
        Item {
            width: parent.width
            height: goalStepper.implicitHeight
            Text {
                textFormat: Text.PlainText
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: planning.goalLabel(root.pastPaperTarget)
                color: TindrelStyle.ink
                font.pixelSize: TindrelStyle.bodySize
            }
            SpinBox {
                id: goalStepper
                objectName: "pastPaperGoalStepper"
                anchors.right: parent.right
                from: 0
                to: planning.goalLimit()
                value: root.pastPaperTarget
                editable: false
                Accessible.name: planning.goalLabel(root.pastPaperTarget)
                onValueModified: root.pastPaperTargetEdited(value)
            }
        }
    }
}
