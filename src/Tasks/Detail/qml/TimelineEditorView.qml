import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Tasks.Detail

// The milestone timeline editor: rename, date, add, delete and reorder, written into the task by
// "Save". "Back" leaves without writing; a failed save stays here with every edit.
FocusScope {
    id: editor
    property alias taskID: timeline.taskID
    property alias services: timeline.services
    readonly property alias editorState: timeline
    signal done()

    TimelineEditorState { id: timeline; services: TaskServices }

    Rectangle { anchors.fill: parent; color: TindrelStyle.windowBackground }

    TaskDetailNavigationBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTr("Edit Timeline")
        onBack: editor.done()
        TaskDetailToolButton {
            objectName: "saveTimelineButton"
            text: qsTr("Save")
            enabled: timeline.canSave
            opacity: enabled ? 1 : 0.45
            onClicked: if (timeline.save()) editor.done()
        }
    }
    Flickable {
        id: scroller
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: form.implicitHeight + 40
        clip: true
        ScrollBar.vertical: ScrollBar {}
        ColumnLayout {
            id: form
            y: 20
            x: (scroller.width - width) / 2
            width: Math.min(640, scroller.width - 40)
            spacing: 10
            TindrelText {
                text: qsTr("Milestones")
                font.pixelSize: TindrelStyle.captionSize + 1
                font.weight: Font.DemiBold
                color: TindrelStyle.secondaryText
            }
            GlassPanel {
                Layout.fillWidth: true
                implicitHeight: list.implicitHeight + 32
                padding: 16
                ColumnLayout {
                    id: list
                    width: parent.width
                    spacing: 0
                    Repeater {
                        model: timeline.milestones
                        delegate: ColumnLayout {
                            id: entry
                            required property var modelData
                            required property int index
                            Layout.fillWidth: true
                            spacing: 0
                            Rectangle { visible: entry.index > 0; Layout.fillWidth: true; implicitHeight: 1; color: TindrelStyle.quaternaryFill }
                            MilestoneEditorRow {
                                Layout.fillWidth: true
                                milestone: entry.modelData
                                index: entry.index
                                count: timeline.milestones.length
                                editor: timeline
                            }
                        }
                    }
                }
            }
            TindrelText {
                objectName: "timelineFooter"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: timeline.footerText
                font.pixelSize: TindrelStyle.captionSize + 1
                color: timeline.datesFollowTimelineOrder ? TindrelStyle.secondaryText : "#d0342c"
            }
            TaskDetailToolButton {
                Layout.topMargin: 8
                text: qsTr("Add Milestone")
                symbol: "plus.circle.fill"
                tint: TindrelStyle.blue
                onClicked: timeline.addMilestone()
            }
            TindrelText {
                objectName: "timelineSaveError"
                visible: timeline.saveError.length > 0
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: timeline.saveError
                color: "#d0342c"
            }
        }
    }
    Keys.onEscapePressed: editor.done()
}
