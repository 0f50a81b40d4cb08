import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Tasks.Detail
import Tindrel.Intelligence.Settings

// The overview card: one labelled row per shown fact of the task, divided by inset rules.
GlassPanel {
    id: card
    required property var view
    required property var detail

    implicitHeight: rows.implicitHeight + 40

    ColumnLayout {
        id: rows
        width: parent.width
        spacing: 0
        Repeater {
            model: card.detail.overviewRows
            delegate: ColumnLayout {
                id: entry
                required property var modelData
                required property int index
                Layout.fillWidth: true
                spacing: 0
                Rectangle {
                    visible: entry.index > 0
                    Layout.fillWidth: true
                    Layout.leftMargin: 50
                    implicitHeight: 1
                    color: TindrelStyle.quaternaryFill
                }
                IntelligencePriorityControl {
                    objectName: "overviewPriority"
                    visible: entry.modelData.action === "priority"
                    Layout.fillWidth: true
                    Layout.leftMargin: 2
                    taskID: visible ? card.detail.taskID : ""
                    services: card.detail.services
                }
                DetailRow {
                    visible: entry.modelData.action !== "priority"
                    objectName: entry.modelData.action.length > 0 ? "overviewRow_" + entry.modelData.action : ""
                    Layout.fillWidth: true
                    icon: entry.modelData.icon
                    title: entry.modelData.title
                    value: entry.modelData.value
                    tint: card.view.tint(entry.modelData.tint)
                    readonly property bool opens: entry.modelData.action.length > 0 && entry.modelData.action !== "priority"
                    showsChevron: entry.modelData.chevron && opens
                    TapHandler {
                        enabled: parent.opens
                        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                        onTapped: {
                            if (entry.modelData.action === "course")
                                card.view.openCourse(card.detail.courseID())
                            else if (entry.modelData.action === "source")
                                card.detail.openSource()
                            else if (entry.modelData.action === "reminders")
                                card.view.openReminderEditor()
                        }
                    }
                }
            }
        }
    }
}
