import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Dashboard
import Tindrel.Onboarding.Entrance

// The home page: header, planning links, the focus card with the upcoming lists, the calendar,
// the school results, the learning progress and the attendance card. The figures come from the state; this file only lays them out.
Item {
    id: root
    property var store
    readonly property alias dashboard: dashboardState
    /** Asks the host to open task creation. */
    signal createTask()
    /** A task row or the focus card was clicked. */
    signal openTask(string id)
    /** A planning link: "today" or "week". */
    signal openPlanning(string page)
    /** The attendance card's file, last of the sections; the school pages above this module give it. */
    property url attendanceCard
    /** The attendance card's link was clicked. */
    signal openAttendance()

    HomeDashboardState {
        id: dashboardState
        services: TaskServices
        store: root.store
    }
    // The upkeep (day keys, series extension, reminders) waits for the page's first frame: at
    // start-up that frame needs none of it, and the student sees the page a save sooner.
    readonly property alias drawn: firstFrame.drawn
    property bool made: false
    Component.onCompleted: made = true
    WindowFirstFrame {
        id: firstFrame
        target: root.Window.window
        onDrawnChanged: dashboardState.appeared()
    }
    Connections {
        target: Qt.application
        enabled: root.drawn
        function onStateChanged() {
            if (Qt.application.state === Qt.ApplicationActive)
                dashboardState.activated()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: TindrelStyle.dark ? "transparent" : Qt.rgba(0.96, 0.96, 0.96, 1)
    }
    TindrelBackground {
        anchors.fill: parent
        visible: TindrelStyle.dark
    }

    DashboardCompletion {
        id: completion
        onConfirmed: id => dashboardState.complete(id)
    }

    TindrelAlertDialog {
        id: curriculumAlert
        property string pending
        // The message is set on opening: a long text bound while closed loops the dialog's height.
        function ask(raw) {
            pending = raw
            message = qsTr("Personal tasks and events will stay. Previous ManageBac content will be archived, and subjects will reset to the new curriculum defaults.")
            open()
        }
        title: qsTr("Switch Curriculum?")
        defaultButtonText: qsTr("Switch")
        cancelButtonText: qsTr("Cancel")
        onAccepted: dashboardState.switchCurriculum(pending)
        onClosed: pending = ""
    }

    Flickable {
        id: scroller
        objectName: "homeScroller"
        anchors.fill: parent
        contentHeight: column.implicitHeight + 50
        boundsBehavior: Flickable.StopAtBounds
        // The first frame shows the page at its top, and what lies below the view lies below the
        // window's edge: it needs no clip, and on a software renderer clipped drawing would cost
        // it a set of shader variants of its own. Scrolled content is clipped from the next frame.
        clip: root.drawn
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        ColumnLayout {
            id: column
            x: 20
            y: 18
            width: scroller.width - 40
            spacing: 18

            HomeHeader {
                Layout.fillWidth: true
                greeting: dashboardState.greeting
                badge: dashboardState.curriculumBadge
                curricula: dashboardState.curricula
                onCurriculumSelected: raw => {
                    if (dashboardState.needsCurriculumSwitch(raw)) {
                        curriculumAlert.ask(raw)
                    }
                }
            }

            PlanningDestinationStrip {
                Layout.fillWidth: true
                todaySummary: dashboardState.todaySummary
                weekSummary: dashboardState.weekSummary
                onOpen: page => root.openPlanning(page)
            }

            TodayFocusCard {
                Layout.fillWidth: true
                visible: dashboardState.focus.id !== undefined
                task: dashboardState.focus
                advice: dashboardState.focusAdvice
                EntranceLanding.mark: visible ? "focus" : ""
                onOpen: root.openTask(dashboardState.openableTask(task.id))
                onComplete: completion.ask(task)
            }
            DashboardStateCards {
                Layout.fillWidth: true
                visible: dashboardState.focus.id === undefined
                hasTasks: dashboardState.hasTasks
                EntranceLanding.mark: visible ? "focus" : ""
                onCreateTask: root.createTask()
            }

            DashboardSection {
                Layout.fillWidth: true
                visible: dashboardState.focus.id !== undefined && dashboardState.upcomingProgressTasks.length > 0
                title: qsTr("Upcoming Tasks")
                EntranceLanding.mark: visible ? "upcoming" : ""
                panel.padding: 0
                TaskListColumn {
                    tasks: dashboardState.upcomingProgressTasks
                }
            }
            DashboardSection {
                Layout.fillWidth: true
                visible: dashboardState.focus.id !== undefined && dashboardState.upcomingTimelineItems.length > 0
                title: qsTr("Dates and Events")
                panel.padding: 0
                TaskListColumn {
                    tasks: dashboardState.upcomingTimelineItems
                }
            }

            // The calendar (a card for every task of the week), the results, the progress and the
            // attendance lie below the first screen of a window of the usual size: made after the
            // page's first frame, or in it when the layout places them in view. Each is read from its
            // file only then, so a start reads none of their types.
            LaterSection {
                Layout.fillWidth: true
                visible: dashboardState.hasTasks
                viewport: scroller
                drawn: root.drawn
                pageMade: root.made
                content: Qt.resolvedUrl("HomeCalendarCard.qml")
                onLoaded: item.openTask.connect(id => root.openTask(dashboardState.openableTask(id)))
            }

            LaterSection {
                Layout.fillWidth: true
                viewport: scroller
                drawn: root.drawn
                pageMade: root.made
                content: Qt.resolvedUrl("HomeResultsCard.qml")
                onLoaded: item.openTask.connect(id => root.openTask(id))
            }

            LaterSection {
                Layout.fillWidth: true
                visible: dashboardState.hasTasks
                viewport: scroller
                drawn: root.drawn
                pageMade: root.made
                content: Qt.resolvedUrl("HomeProgressCard.qml")
            }

            LaterSection {
                objectName: "attendanceCard"
                Layout.fillWidth: true
                visible: root.attendanceCard.toString().length > 0
                viewport: scroller
                drawn: root.drawn
                pageMade: root.made
                content: root.attendanceCard
                contentProperties: ({})
                onLoaded: item.openAttendance.connect(root.openAttendance)
            }
        }
    }

    // The section in `content` (a file, made with `contentProperties`, by default the page's state
    // as its `dashboard`), made once `drawn`, or as soon as the layout puts it inside the viewport;
    // never taken down.
    component LaterSection: Loader {
        required property Flickable viewport
        required property bool drawn
        /** Set once the page is made: the layout's passes while it is being made place this too high. */
        required property bool pageMade
        property url content
        property var contentProperties: ({ dashboard: dashboardState })
        property bool placedInView: false
        readonly property bool due: drawn || placedInView
        // After the first frame it is made a little at a time between frames, so the page scrolls
        // meanwhile; placed in view, at once, as the first screen shows it (again, when it was
        // placed there while still loading). The mode is settled before the file is given: a loader
        // that turns synchronous while it reads a file starts over without the properties given.
        function load(later) {
            asynchronous = later
            source = ""
            setSource(content, contentProperties)
        }
        onDueChanged: if (due && content.toString().length > 0) load(!placedInView)
        onPlacedInViewChanged: if (placedInView && status === Loader.Loading) load(false)
        // The layout's pass before the first frame places it where that frame shows it.
        onYChanged: {
            if (pageMade && !placedInView && visible && parent && parent.y + y < viewport.contentY + viewport.height)
                placedInView = true
        }
    }

    component TaskListColumn: Column {
        property var tasks: []
        width: parent ? parent.width : 0
        Repeater {
            model: parent.tasks
            delegate: Column {
                required property var modelData
                required property int index
                width: parent.width
                DashboardTaskRow {
                    width: parent.width
                    task: modelData
                    onOpen: root.openTask(dashboardState.openableTask(modelData.id))
                    onComplete: completion.ask(modelData)
                }
                Rectangle {
                    visible: index < parent.parent.tasks.length - 1
                    x: 18
                    width: parent.width - 18
                    height: 1
                    color: TindrelStyle.quaternaryFill
                }
            }
        }
    }
}
