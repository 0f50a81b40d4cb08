import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Desktop.Workspaces
import Tindrel.Intelligence.Workspace
import Tindrel.Tasks.Detail

// The Today and This Week page: the open tasks in titled sections (overdue, due and planned today;
// or one per day of this week), each row completable by a swipe, its context menu or the
// accessibility toggle, always through the completion confirmation. Rows open nothing.
Rectangle {
    id: page
    property var store
    /** "today" or "week". */
    property string mode: "today"
    /** The id of the task whose completion is being confirmed; empty when none. */
    readonly property alias taskPendingCompletion: completion.taskID
    readonly property alias planning: planning

    color: TindrelStyle.windowBackground
    readonly property color panelColor: TindrelStyle.dark ? "#313133" : "white"

    MacPlanningState {
        id: planning
        services: TaskServices
        mode: page.mode
    }

    // The one way the rows ask for a completion.
    function requestCompletion(id) {
        completion.taskID = id
    }

    ListView {
        id: list
        objectName: "planningList"
        anchors.fill: parent
        anchors.topMargin: studySessions.y + studySessions.height + 4
        clip: true
        visible: planning.visibleTaskCount > 0
        model: planning.sections
        spacing: 18
        header: Item { height: 8 }
        footer: Item { height: 20 }
        delegate: ColumnLayout {
            id: section
            required property var modelData
            x: 24
            width: list.width - 48
            spacing: 6
            TindrelText {
                Layout.leftMargin: 12
                text: section.modelData.title
                color: TindrelStyle.secondaryText
                font.pixelSize: TindrelStyle.subheadlineSize
                font.weight: Font.DemiBold
                Accessible.role: Accessible.Heading
            }
            Rectangle {
                Layout.fillWidth: true
                // The rows sit inside the rounded corners.
                implicitHeight: rows.implicitHeight + 8
                radius: 10
                color: page.panelColor
                border.width: 0.5
                border.color: TindrelStyle.quaternaryFill
                Column {
                    id: rows
                    x: 4
                    y: 4
                    width: parent.width - 8
                    clip: true
                    Repeater {
                        model: section.modelData.tasks
                        delegate: PlanningRow {
                            width: rows.width
                            showsDivider: index > 0
                        }
                    }
                }
            }
        }
    }

    ColumnLayout {
        objectName: "planningEmpty"
        anchors.centerIn: parent
        visible: planning.visibleTaskCount === 0 && !studySessions.hasSessions
        spacing: 10
        TindrelSymbol {
            Layout.alignment: Qt.AlignHCenter
            name: planning.emptySymbol
            size: 40
            color: TindrelStyle.secondaryText
        }
        TindrelText {
            Layout.alignment: Qt.AlignHCenter
            text: planning.emptyTitle
            font.pixelSize: 20
            font.weight: Font.DemiBold
        }
    }

    Menu {
        id: rowMenu
        property string taskId
        MenuItem {
            objectName: "planningMarkComplete"
            text: qsTr("Mark Complete")
            icon.source: Symbols.url("checkmark")
            onTriggered: page.requestCompletion(rowMenu.taskId)
        }
    }

    component PlanningRow: SwipeDelegate {
        id: row
        required property var modelData
        required property int index
        property bool showsDivider
        objectName: "planningRow"
        padding: 0
        leftPadding: 12
        rightPadding: 14
        hoverEnabled: false
        Accessible.name: modelData.title
        Accessible.onToggleAction: page.requestCompletion(modelData.id)
        background: Rectangle {
            color: page.panelColor
            Rectangle {
                visible: row.showsDivider
                x: 44
                width: parent.width - 44
                height: 1
                color: TindrelStyle.quaternaryFill
            }
        }
        contentItem: MacCompactTaskRow { task: row.modelData }
        // A full swipe completes as well as a tap on the revealed button.
        swipe.right: Rectangle {
            width: 132
            height: row.height
            anchors.right: parent.right
            color: TindrelStyle.green
            RowLayout {
                anchors.centerIn: parent
                spacing: 6
                TindrelSymbol { name: "checkmark"; size: 14; color: "white" }
                TindrelText { text: qsTr("Mark Complete"); color: "white"; font.weight: Font.DemiBold }
            }
            TapHandler {
                onTapped: {
                    row.swipe.close()
                    page.requestCompletion(row.modelData.id)
                }
            }
        }
        swipe.onCompleted: {
            swipe.close()
            page.requestCompletion(modelData.id)
        }
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.RightButton
            onClicked: (mouse) => {
                rowMenu.taskId = row.modelData.id
                rowMenu.popup(row, mouse.x, mouse.y)
            }
        }
    }

    // Confirming flips and saves the task; the live query then moves or drops its row.
    TaskCompletionConfirmation { id: completion }

    // The applied study sessions of the day or the week, and the way to the study-plan screen.
    IntelligencePlanningControl {
        id: studySessions
        objectName: "studySessions"
        x: 36
        y: 16
        width: parent.width - 72
        todayOnly: page.mode === "today"
    }
}
