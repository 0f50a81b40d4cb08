import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Desktop.Window

// The main window's content once onboarding is done: the sidebar beside the page chosen, the
// unified toolbar, the undo banner and the three sheets.
Item {
    id: view
    objectName: "macMainView"
    required property var store
    readonly property alias viewState: mainState
    signal openSettings()

    MacMainWindowState {
        id: mainState
        services: TaskServices
        windowServices: MacWindow
        store: view.store
    }
    Component.onCompleted: mainState.appeared()

    Connections {
        target: MacWindow
        function onSettingsRequested() { view.openSettings() }
    }

    // The AI page in dark mode sits on a near-black background; every other page on the window's.
    Rectangle {
        anchors.fill: parent
        color: mainState.page === "intelligence" && TindrelStyle.dark ? Qt.rgba(0.018, 0.02, 0.028, 1)
                                                                          : TindrelStyle.windowBackground
    }

    MacMainToolbar {
        id: toolbar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        viewState: mainState
        sidebarWidth: sidebar.visible ? sidebar.width : 0
        z: 2
    }

    SplitView {
        id: split
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: toolbar.bottom
        anchors.bottom: parent.bottom
        orientation: Qt.Horizontal

        handle: Rectangle {
            implicitWidth: 1
            color: TindrelStyle.quaternaryFill
        }

        MacSidebar {
            id: sidebar
            visible: mainState.isSidebarVisible
            viewState: mainState
            SplitView.minimumWidth: 190
            SplitView.preferredWidth: 220
            SplitView.maximumWidth: 280
            onOpenHelp: (category) => {
                helpSheet.category = category
                helpSheet.open()
            }
        }

        Loader {
            id: page
            objectName: "detailColumn"
            SplitView.fillWidth: true
            focus: true
            // A task opened from the home or planning page shows over that page; "Back" returns to it.
            Loader {
                objectName: "pageTaskDetail"
                anchors.fill: parent
                z: 10
                readonly property bool shown: view.pageTaskID !== ""
                visible: shown
                // Made on first use, so the window's start does not wait for the detail views.
                onShownChanged: shown ? setSource("qrc:/Tindrel/Tasks/Detail/qml/TaskDetailView.qml", { taskID: Qt.binding(() => view.pageTaskID), store: view.store,
                                                         unifiedToolbar: true, focus: true })
                                      : closePageTask()
                // The toolbar's task actions leave with the task.
                function closePageTask() {
                    setSource("")
                    mainState.activeTaskID = ""
                }
                onLoaded: {
                    item.closed.connect(() => view.pageTaskID = "")
                    mainState.activeTaskID = view.pageTaskID
                }
            }
            // Home is made with the window; every other page is compiled when it is first shown, not
            // with the window, and made each time it is chosen.
            readonly property string pageName: {
                switch (mainState.page) {
                case "today": case "week": return "planning"
                case "tasks": case "courses": case "attendance": case "messages": case "intelligence":
                case "writingProcess": case "profile": return mainState.page
                default: return "home"
                }
            }
            onPageNameChanged: showPage()
            Component.onCompleted: showPage()
            function showPage() {
                switch (pageName) {
                case "home": sourceComponent = homePage; break
                case "planning":
                    setSource("MacPlanningPage.qml", { store: Qt.binding(() => view.store), mode: Qt.binding(() => mainState.page) })
                    break
                case "tasks":
                    setSource("MacTaskWorkspacePage.qml", { store: Qt.binding(() => view.store),
                                                            searchText: Qt.binding(() => mainState.searchText),
                                                            selectedTaskID: Qt.binding(() => mainState.selectedTaskID) })
                    break
                case "courses": setSource("MacCoursesPage.qml", { store: Qt.binding(() => view.store) }); break
                case "attendance": setSource("MacAttendancePage.qml"); break
                case "messages": setSource("MacMessagesPage.qml"); break
                case "intelligence": setSource("MacAIWorkspacePage.qml", { store: Qt.binding(() => view.store) }); break
                case "writingProcess": setSource("MacWritingProcessPage.qml", { pageTitle: Qt.binding(() => mainState.pageTitle) }); break
                case "profile": setSource("MacProfileView.qml", { store: Qt.binding(() => view.store) }); break
                }
            }
            onLoaded: {
                if (pageName === "tasks") {
                    mainState.activeTaskID = item.activeTaskID
                    item.activeTaskIDChanged.connect(() => mainState.activeTaskID = item.activeTaskID)
                    item.selectionCleared.connect(() => mainState.selectedTaskID = "")
                } else if (pageName === "profile") {
                    item.openSettings.connect(() => view.openSettings())
                }
            }
        }
    }

    Component {
        id: homePage
        MacHomePage {
            store: view.store
            onCreateTask: mainState.newTask()
            onOpenTask: id => view.openTaskInPage(id)
        }
    }
    // Rows of the dashboard open their task's page over the page they are on.
    property string pageTaskID
    function openTaskInPage(id) {
        if (id.length > 0)
            view.pageTaskID = id
    }
    Connections {
        target: mainState
        // A new page shows no task until one is chosen there: the toolbar's pin goes with the old one.
        function onSelectionChanged() {
            view.pageTaskID = ""
            mainState.activeTaskID = ""
        }
    }

    // The undo banner of a staged deletion, moving in from the bottom edge with a fade.
    MacDeletedTaskUndoBanner {
        id: banner
        objectName: "undoBanner"
        anchors.horizontalCenter: parent.horizontalCenter
        y: mainState.hasPendingUndo ? parent.height - height - 16 : parent.height + 8
        opacity: mainState.hasPendingUndo ? 1 : 0
        visible: opacity > 0
        z: 5
        text: mainState.undoText
        property string undoID: mainState.pendingUndoID
        onUndo: mainState.undo(undoID)
        Behavior on y { SpringAnimation { spring: 3.5; damping: 0.32 } }
        Behavior on opacity { NumberAnimation { duration: 220 } }
        onUndoIDChanged: if (undoID.length > 0 && visible) { bump.restart() }
        SequentialAnimation {
            id: bump
            NumberAnimation { target: banner; property: "scale"; to: 1.04; duration: 120 }
            NumberAnimation { target: banner; property: "scale"; to: 1; duration: 180 }
        }
    }

    // The sheets' contents are compiled when each first opens, not with the window.
    TindrelSheet {
        id: createSheet
        objectName: "createSheet"
        minimumWidth: 680; idealWidth: 760; minimumHeight: 620; idealHeight: 740
        visible: mainState.isShowingCreateFlow
        onClosed: mainState.closeCreateFlow()
        contentSource: Qt.resolvedUrl("MacCreateTaskSheetContent.qml")
        contentProperties: ({ store: Qt.binding(() => view.store) })
        onContentMade: item => {
            item.close.connect(() => mainState.closeCreateFlow())
            item.complete.connect(() => mainState.completeCreateFlow())
        }
    }
    TindrelSheet {
        id: editSheet
        objectName: "editSheet"
        minimumWidth: 380; idealWidth: 640; minimumHeight: 420; idealHeight: 720
        visible: mainState.editingTaskID.length > 0
        onClosed: mainState.closeEditSheet()
        contentSource: Qt.resolvedUrl("MacEditTaskSheetContent.qml")
        contentProperties: ({ store: Qt.binding(() => view.store), taskID: Qt.binding(() => mainState.editingTaskID),
                              taskTitle: Qt.binding(() => mainState.editingTaskTitle) })
        onContentMade: item => item.close.connect(() => mainState.closeEditSheet())
    }
    TindrelSheet {
        id: syncSheet
        objectName: "syncSheet"
        // Clear of the window's edges by a real margin, or on its whole height where the window is
        // too short for one (a 768-pixel screen): thin dimmed strips above and below read as bands.
        readonly property real room: (parent ? parent.height : view.height) - 2 * 48
        readonly property real fittedHeight: room >= 600 ? Math.min(700, room) : room + 2 * 48
        minimumWidth: 700; idealWidth: 760; minimumHeight: fittedHeight; idealHeight: fittedHeight
        visible: mainState.hasSyncFlow
        onClosed: mainState.closeSyncFlow()
        contentSource: Qt.resolvedUrl("MacSyncFlowSheetContent.qml")
        contentProperties: ({ store: Qt.binding(() => view.store), flowKind: Qt.binding(() => mainState.syncFlowKind),
                              mode: Qt.binding(() => mainState.syncFlowMode) })
        onContentMade: item => item.close.connect(() => mainState.closeSyncFlow())
    }
    TindrelSheet {
        id: helpSheet
        objectName: "helpSheet"
        property string category
        minimumWidth: 560; idealWidth: 720; minimumHeight: 480; idealHeight: 640
        contentSource: Qt.resolvedUrl("MacHelpCenterSheetContent.qml")
        contentProperties: ({ initialCategory: Qt.binding(() => helpSheet.category) })
        onContentMade: item => item.close.connect(() => helpSheet.close())
    }
}
