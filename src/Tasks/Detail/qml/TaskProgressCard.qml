import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Tasks.Detail

// The progress card: the stage or percentage with its bar and, by stages, the clickable track.
GlassPanel {
    id: card
    required property var detail
    property color tint: TindrelStyle.blue
    signal editTimeline()

    implicitHeight: content.implicitHeight + 40

    ColumnLayout {
        id: content
        width: parent.width
        spacing: 14
        RowLayout {
            Layout.fillWidth: true
            ColumnLayout {
                spacing: 4
                TindrelText { text: qsTr("Learning Progress"); font.pixelSize: TindrelStyle.headlineSize + 1; font.weight: Font.Bold }
                TindrelText {
                    text: card.detail.progressLabel
                    font.pixelSize: TindrelStyle.captionSize
                    font.weight: Font.DemiBold
                    color: TindrelStyle.secondaryText
                }
            }
            Item { Layout.fillWidth: true }
            TindrelText {
                objectName: "progressValue"
                text: card.detail.progressValueText
                font.pixelSize: TindrelStyle.headlineSize + 1
                font.weight: Font.Bold
                color: card.tint
            }
            AbstractButton {
                id: editButton
                objectName: "editTimelineButton"
                visible: card.detail.isStageMode
                implicitWidth: 34
                implicitHeight: 34
                Accessible.name: qsTr("Edit Timeline")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Edit Timeline")
                hoverEnabled: true
                onClicked: card.editTimeline()
                background: Rectangle {
                    radius: width / 2
                    color: Qt.rgba(card.tint.r, card.tint.g, card.tint.b, editButton.down ? 0.22 : 0.12)
                    TindrelFocusRing { shown: editButton.visualFocus }
                }
                contentItem: Item {
                    TindrelSymbol { anchors.centerIn: parent; name: "slider.horizontal.3"; size: 14; color: card.tint }
                }
            }
        }
        ProgressBar {
            id: bar
            Layout.fillWidth: true
            from: 0
            to: 1
            value: card.detail.progressBarValue
            background: Rectangle { implicitHeight: 6; radius: 3; color: TindrelStyle.quaternaryFill }
            contentItem: Item {
                implicitHeight: 6
                Rectangle { width: bar.visualPosition * parent.width; height: parent.height; radius: 3; color: card.tint }
            }
        }
        Column {
            visible: card.detail.isStageMode
            Layout.fillWidth: true
            spacing: 10
            Repeater {
                model: card.detail.isStageMode ? card.detail.milestones : []
                delegate: AbstractButton {
                    id: stepButton
                    required property var modelData
                    width: parent.width
                    implicitHeight: step.implicitHeight
                    Accessible.name: modelData.title
                    onClicked: card.detail.toggleMilestone(modelData.id)
                    contentItem: TimelineMilestoneRow {
                        id: step
                        title: stepButton.modelData.title
                        dateText: stepButton.modelData.dateText
                        completed: stepButton.modelData.completed
                        isCurrent: stepButton.modelData.current
                        isLast: stepButton.modelData.last
                        tint: card.tint
                    }
                    background: TindrelFocusRing { shown: stepButton.visualFocus }
                }
            }
        }
    }
}
