import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Profile
import Tindrel.Theme

// A course page's academic records: topics with mastery, then grades as a list or a chart.
ColumnLayout {
    id: root
    property alias context: records.context
    property alias clock: records.clock
    property alias subject: records.subject
    property alias courseID: records.courseID
    readonly property alias records: records

    spacing: 20

    AcademicPlanningState { id: records }

    component EmptyText: TindrelText {
        x: 16; y: 16
        width: parent.width - 32
        font.pixelSize: TindrelStyle.subheadlineSize
        color: TindrelStyle.secondaryText
        wrapMode: Text.Wrap
    }

    component DeleteMenu: Menu {
        signal deleteRequested()
        MenuItem {
            text: qsTr("Delete")
            palette.windowText: Theme.dark ? "#ff6961" : "#d70015"
            onTriggered: parent.deleteRequested()
        }
    }

    // Topics
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 10

        AcademicSectionHeader {
            Layout.fillWidth: true
            title: qsTr("Topics")
            subtitle: qsTr("Track syllabus mastery without predicting a final grade.")
            onAdd: records.addTopic()
        }

        // One card: the empty text or the topic rows, so the layout never juggles hidden items.
        AcademicSurface {
            Layout.fillWidth: true
            Layout.preferredHeight: records.topics.length > 0 ? topicColumn.implicitHeight : noTopics.implicitHeight + 32
            EmptyText {
                id: noTopics
                objectName: "noTopics"
                visible: records.topics.length === 0
                text: qsTr("No topics yet")
            }
            Column {
                id: topicColumn
                visible: records.topics.length > 0
                x: 16
                width: parent.width - 32
                Repeater {
                    model: records.topics
                    delegate: ItemDelegate {
                        id: topicRow
                        required property var modelData
                        required property int index
                        width: topicColumn.width
                        padding: 0
                        topPadding: 11
                        bottomPadding: 11
                        Accessible.name: modelData.title + ", " + modelData.percentText
                        background: Item {
                            Rectangle {
                                visible: topicRow.index < records.topics.length - 1
                                anchors.bottom: parent.bottom
                                width: parent.width; height: 0.5
                                color: TindrelStyle.quaternaryFill
                            }
                        }
                        contentItem: RowLayout {
                            spacing: 12
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 5
                                TindrelText {
                                    Layout.fillWidth: true
                                    text: topicRow.modelData.title
                                    font.weight: Font.DemiBold
                                    color: Theme.ink
                                    elide: Text.ElideRight
                                }
                                Rectangle {
                                    Layout.fillWidth: true
                                    implicitHeight: 5
                                    radius: 2.5
                                    color: TindrelStyle.quaternaryFill
                                    Rectangle {
                                        width: parent.width * topicRow.modelData.mastery
                                        height: parent.height
                                        radius: parent.radius
                                        color: Theme.blue
                                    }
                                }
                            }
                            TindrelText {
                                text: topicRow.modelData.percentText
                                font.pixelSize: TindrelStyle.captionSize
                                font.bold: true
                                color: TindrelStyle.secondaryText
                            }
                        }
                        onClicked: records.editTopic(modelData.id)
                        TapHandler {
                            acceptedButtons: Qt.RightButton
                            onTapped: topicMenu.popup()
                        }
                        Keys.onMenuPressed: topicMenu.popup()
                        DeleteMenu {
                            id: topicMenu
                            onDeleteRequested: records.deleteTopic(topicRow.modelData.id)
                        }
                    }
                }
            }
        }
    }

    // Grades
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 10

        AcademicSectionHeader {
            Layout.fillWidth: true
            title: qsTr("Grades")
            subtitle: records.gradeSubtitle
            onAdd: records.addAssessment()
        }

        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            GradeModePicker {
                objectName: "gradeMode"
                selection: records.gradeMode
                onActivated: value => records.gradeMode = value
            }
        }

        AcademicSurface {
            Layout.fillWidth: true
            Layout.preferredHeight: !records.hasGrades ? noGrades.implicitHeight + 32
                                  : records.gradeMode === "numbers" ? gradeColumn.implicitHeight
                                  : chart.implicitHeight + 32
            EmptyText {
                id: noGrades
                objectName: "noGrades"
                visible: !records.hasGrades
                text: qsTr("No grades yet")
            }
            GradeVisualization {
                id: chart
                visible: records.hasGrades && records.gradeMode !== "numbers"
                x: 16; y: 16
                width: parent.width - 32
                entries: records.gradeEntries
                mode: records.gradeMode
            }
            Column {
                id: gradeColumn
                visible: records.hasGrades && records.gradeMode === "numbers"
                x: 16
                width: parent.width - 32
                Repeater {
                    model: records.gradeRows
                    delegate: ItemDelegate {
                        id: gradeRow
                        required property var modelData
                        required property int index
                        width: gradeColumn.width
                        padding: 0
                        topPadding: 11
                        bottomPadding: 11
                        // A school result has no action of its own.
                        enabled: modelData.isAssessment
                        focusPolicy: modelData.isAssessment ? Qt.StrongFocus : Qt.NoFocus
                        Accessible.name: modelData.title + ", " + modelData.result
                        background: Item {
                            Rectangle {
                                visible: gradeRow.index < records.gradeRows.length - 1
                                anchors.bottom: parent.bottom
                                width: parent.width; height: 0.5
                                color: TindrelStyle.quaternaryFill
                            }
                        }
                        contentItem: RowLayout {
                            spacing: 12
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 3
                                TindrelText {
                                    Layout.fillWidth: true
                                    text: gradeRow.modelData.title
                                    font.weight: Font.DemiBold
                                    color: Theme.ink
                                    elide: Text.ElideRight
                                }
                                TindrelText {
                                    text: gradeRow.modelData.dateText
                                    font.pixelSize: TindrelStyle.captionSize
                                    color: TindrelStyle.secondaryText
                                }
                            }
                            TindrelText {
                                text: gradeRow.modelData.result
                                font.pixelSize: TindrelStyle.headlineSize
                                font.bold: true
                                color: GradeModes.subjectTint(gradeRow.modelData.subject, Theme.dark)
                            }
                        }
                        onClicked: records.editAssessment(modelData.id)
                        TapHandler {
                            enabled: gradeRow.modelData.isAssessment
                            acceptedButtons: Qt.RightButton
                            onTapped: gradeMenu.popup()
                        }
                        Keys.onMenuPressed: if (modelData.isAssessment) gradeMenu.popup()
                        DeleteMenu {
                            id: gradeMenu
                            onDeleteRequested: records.deleteAssessment(gradeRow.modelData.id)
                        }
                    }
                }
            }
        }
    }

    TopicEditorView {
        form: records.topicEditor
        onSaveRequested: records.saveTopic()
        onCloseRequested: records.closeTopicEditor()
    }

    AssessmentEditorView {
        form: records.assessmentEditor
        onSaveRequested: records.saveAssessment()
        onCloseRequested: records.closeAssessmentEditor()
    }

    Dialog {
        objectName: "recordsError"
        title: qsTr("Unable to Save Changes")
        modal: true
        anchors.centerIn: Overlay.overlay
        visible: records.errorMessage !== ""
        standardButtons: Dialog.Ok
        TindrelText { text: records.errorMessage; wrapMode: Text.Wrap; width: 360 }
        onClosed: records.dismissError()
    }
}
