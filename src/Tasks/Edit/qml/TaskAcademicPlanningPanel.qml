import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.Tasks.Edit

// The academic-planning card of a task's detail page: linked topics with mastery and, for exam
// and revision tasks, the exam plan. Left out when there is nothing to show.
GlassPanel {
    id: root
    /** The task shown: its id as text (or an object with a `taskID`). */
    property var task
    /** The caller's live topic query; left out, every stored topic by title. */
    property var topics: undefined
    readonly property alias summary: summary

    visible: summary.isShown
    implicitHeight: visible ? body.implicitHeight + 2 * padding : 0
    padding: 20
    cornerRadius: 28
    interactive: false

    TaskAcademicPlanningPanelState {
        id: summary
        services: TaskServices
        task: root.task
        topics: root.topics
    }

    component ValueRow: Item {
        property alias label: labelText.text
        property alias value: valueText.text
        width: parent ? parent.width : 0
        implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight)
        Text {
            id: labelText
            textFormat: Text.PlainText
            anchors.left: parent.left
            color: TindrelStyle.secondaryText
            font.pixelSize: TindrelStyle.subheadlineSize + 1
        }
        TindrelText {
            id: valueText
            anchors.right: parent.right
            width: Math.min(implicitWidth, parent.width - labelText.implicitWidth - 16)
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.Wrap
            color: TindrelStyle.ink
            font.pixelSize: TindrelStyle.subheadlineSize + 1
            font.weight: Font.DemiBold
        }
    }

    Column {
        id: body
        width: root.width - 40
        spacing: 14

        Row {
            spacing: 8
            TindrelSymbol { anchors.verticalCenter: parent.verticalCenter; name: "graduationcap.fill"; size: 16; color: TindrelStyle.ink }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Academic Planning")
                color: TindrelStyle.ink
                font.pixelSize: TindrelStyle.headlineSize + 1
                font.bold: true
                Accessible.role: Accessible.Heading
            }
        }
        Repeater {
            model: summary.linkedTopics
            delegate: Item {
                required property var modelData
                objectName: "linkedTopicRow"
                width: body.width
                implicitHeight: Math.max(topicTitle.implicitHeight, mastery.implicitHeight)
                TindrelText {
                    id: topicTitle
                    anchors.left: parent.left
                    width: parent.width - mastery.implicitWidth - 16
                    elide: Text.ElideRight
                    text: modelData.title
                    color: TindrelStyle.ink
                    font.pixelSize: TindrelStyle.subheadlineSize + 1
                    font.weight: Font.DemiBold
                }
                Text {
                    id: mastery
                    textFormat: Text.PlainText
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.masteryText
                    color: TindrelStyle.blue
                    font.pixelSize: TindrelStyle.captionSize + 1
                    font.bold: true
                }
            }
        }
        Rectangle {
            width: body.width
            height: 0.5
            visible: summary.isExamPlanningTask && summary.examScope.length > 0
            color: TindrelStyle.quaternaryFill
        }
        ValueRow {
            objectName: "examScopeRow"
            visible: summary.isExamPlanningTask && summary.examScope.length > 0
            label: qsTr("Exam Scope")
            value: summary.examScope
        }
        ValueRow {
            objectName: "targetScoreRow"
            visible: summary.isExamPlanningTask && summary.targetScoreText.length > 0
            label: qsTr("Target Score")
            value: summary.targetScoreText
        }
        ValueRow {
            objectName: "pastPapersRow"
            visible: summary.isExamPlanningTask
            label: qsTr("Past Papers")
            value: summary.pastPapersText
        }
    }
}
