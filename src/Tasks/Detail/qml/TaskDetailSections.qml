import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Tasks.Detail

// The detail page's column of sections, top to bottom, and the questions its actions ask.
ColumnLayout {
    id: sections
    required property var view
    required property var detail
    readonly property color typeTint: view.typeTint

    spacing: 18

    // Header.
    RowLayout {
        Layout.fillWidth: true
        spacing: 14
        Rectangle {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 54
            Layout.preferredHeight: 54
            radius: 16
            color: Qt.rgba(sections.typeTint.r, sections.typeTint.g, sections.typeTint.b, 0.12)
            TindrelSymbol { anchors.centerIn: parent; name: sections.detail.typeSymbol; size: 24; color: sections.typeTint }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 6
            TindrelText {
                objectName: "taskDetailTitle"
                Layout.fillWidth: true
                text: sections.detail.title
                wrapMode: Text.Wrap
                font.pixelSize: 24
                font.weight: Font.Bold
                color: TindrelStyle.ink
            }
            TindrelText {
                Layout.fillWidth: true
                text: sections.detail.subjectText
                wrapMode: Text.Wrap
                font.pixelSize: TindrelStyle.calloutSize + 1
                font.weight: Font.DemiBold
                color: TindrelStyle.secondaryText
            }
        }
        PriorityPill {
            Layout.alignment: Qt.AlignTop
            Layout.leftMargin: 8
            title: sections.detail.priorityTitle
            symbol: sections.detail.prioritySymbol
            tint: sections.view.tint("priority")
        }
    }

    TaskDescriptionPanel {
        Layout.fillWidth: true
        taskID: sections.view.taskID
        services: sections.view.services
    }

    GlassPanel {
        Layout.fillWidth: true
        visible: result.visible
        implicitHeight: result.implicitHeight + 40
        ManageBacTaskResultPanel {
            id: result
            width: parent.width
            externalSource: sections.detail.schoolResult.externalSource ?? ""
            remoteStatus: sections.detail.schoolResult.remoteStatus
            remoteGrade: sections.detail.schoolResult.remoteGrade
            remoteScoreEarned: sections.detail.schoolResult.remoteScoreEarned
            remoteScorePossible: sections.detail.schoolResult.remoteScorePossible
        }
    }

    TaskOverviewCard {
        Layout.fillWidth: true
        view: sections.view
        detail: sections.detail
    }

    TaskProgressCard {
        Layout.fillWidth: true
        visible: sections.detail.tracksProgress
        detail: sections.detail
        tint: sections.typeTint
        onEditTimeline: sections.view.openTimelineEditor()
    }

    TaskSubtasksPanel {
        Layout.fillWidth: true
        taskID: sections.view.taskID
        services: sections.view.services
        tint: sections.typeTint
        onOpenSubtask: id => sections.view.openSubtask(id)
    }

    // Made when the page is, not when this file is compiled: the planning views' own imports
    // are then loaded already.
    Loader {
        id: academicPlanning
        Layout.fillWidth: true
        visible: item !== null && item.visible
        Layout.preferredHeight: item ? item.implicitHeight : 0
        Component.onCompleted: setSource("qrc:/Tindrel/Tasks/Edit/qml/TaskAcademicPlanningPanel.qml",
                                         { task: Qt.binding(() => sections.view.taskID) })
    }

    TaskResourcesPanel {
        Layout.fillWidth: true
        taskID: sections.view.taskID
        services: sections.view.services
    }

    GlassPanel {
        Layout.fillWidth: true
        implicitHeight: notes.implicitHeight + 40
        ColumnLayout {
            id: notes
            width: parent.width
            spacing: 10
            RowLayout {
                spacing: 6
                TindrelSymbol { name: "note.text"; size: 15; color: TindrelStyle.ink }
                TindrelText { text: qsTr("Notes"); font.pixelSize: TindrelStyle.headlineSize + 1; font.weight: Font.Bold }
            }
            TindrelText {
                objectName: "taskDetailNotes"
                Layout.fillWidth: true
                text: sections.detail.notesText
                wrapMode: Text.Wrap
                font.pixelSize: TindrelStyle.subheadlineSize + 1
                color: sections.detail.hasNotes ? TindrelStyle.ink : TindrelStyle.secondaryText
            }
        }
    }

    TaskDetailActions {
        Layout.fillWidth: true
        view: sections.view
        detail: sections.detail
    }
}
