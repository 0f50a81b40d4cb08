import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Dashboard

// The Today and This Week pages: a header, then the sections of task rows the state built.
Item {
    id: root
    property var store
    /** "today" or "week". */
    property string mode: "today"
    readonly property alias planning: planningState
    signal openTask(string id)
    function tint(pair) { return pair ? (TindrelStyle.dark ? pair.dark : pair.light) : TindrelStyle.blue }

    PlanningPageState {
        id: planningState
        services: TaskServices
        mode: root.mode
    }
    TindrelBackground { anchors.fill: parent }
    DashboardCompletion {
        id: completion
        onConfirmed: id => planningState.setCompleted(id, true)
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.implicitHeight + 44
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        ColumnLayout {
            id: column
            x: 20
            y: 12
            width: scroller.width - 40
            spacing: 18

            ColumnLayout {
                spacing: 5
                TindrelText {
                    text: planningState.title
                    font.pixelSize: 26
                    font.bold: true
                    Accessible.role: Accessible.Heading
                }
                TindrelText {
                    text: planningState.subtitle
                    font.pixelSize: TindrelStyle.calloutSize
                    font.weight: Font.Medium
                    color: TindrelStyle.secondaryText
                }
            }

            TindrelText {
                visible: root.mode === "today" && planningState.isEmpty
                Layout.fillWidth: true
                topPadding: 4
                bottomPadding: 4
                text: qsTr("Nothing Planned Today")
                font.pixelSize: TindrelStyle.headlineSize
                font.bold: true
            }

            Repeater {
                model: planningState.sections
                delegate: Loader {
                    required property var modelData
                    Layout.fillWidth: true
                    sourceComponent: modelData.kind === "emptyDay" ? emptyDay : section
                    property var entry: modelData
                }
            }
        }
    }

    Component {
        id: emptyDay
        ColumnLayout {
            id: day
            readonly property var entry: parent && parent.entry ? parent.entry : ({})
            spacing: 7
            TindrelText { topPadding: 2; text: day.entry.title || ""; font.pixelSize: TindrelStyle.headlineSize }
            TindrelText {
                bottomPadding: 2
                text: qsTr("No tasks")
                font.pixelSize: TindrelStyle.subheadlineSize
                color: TindrelStyle.secondaryText
            }
        }
    }
    Component {
        id: section
        DashboardSection {
            id: block
            readonly property var entry: parent && parent.entry ? parent.entry : ({})
            title: entry.title || ""
            panel.padding: 12
            Column {
                width: block.width - 24
                spacing: 10
                Repeater {
                    model: block.entry.tasks || []
                    delegate: PlanningTaskRow {
                        required property var modelData
                        width: parent.width
                        task: modelData
                        tint: root.tint(block.entry.tint ? block.entry.tint : modelData.tint)
                        onOpen: root.openTask(planningState.openableTask(modelData.id))
                        onComplete: completion.ask(modelData)
                    }
                }
            }
        }
    }
}
