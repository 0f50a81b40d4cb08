import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Reminders
import Tindrel.Tasks.Detail

// One task in full: header, description, school result, overview, progress, subtasks, links,
// notes and the actions at the foot. Editors open on the page's own stack; "Back" leaves it.
FocusScope {
    id: detailView
    property string taskID
    property var store: null
    property var services: TaskServices
    /** The main window's toolbar carries pin and edit; a page of its own shows them itself. */
    property bool unifiedToolbar: false
    readonly property bool ownsTaskToolbar: !unifiedToolbar
    readonly property alias detailState: taskDetail
    signal closed()

    TaskDetailState {
        id: taskDetail
        taskID: detailView.taskID
        store: detailView.store
        services: detailView.services
    }
    function tint(name) {
        switch (name) {
        case "type": return TindrelStyle.pair(taskDetail.typeTintLight, taskDetail.typeTintDark)
        case "priority": return TindrelStyle.pair(taskDetail.priorityTintLight, taskDetail.priorityTintDark)
        case "green": return TindrelStyle.green
        case "deepGreen": return TindrelStyle.deepGreen
        case "amber": return TindrelStyle.pair("#eb8c29", "#ffb84d")
        case "red": return TindrelStyle.pair("#d0342c", "#ff6961")
        default: return TindrelStyle.blue
        }
    }
    readonly property color typeTint: tint("type")

    function leave() {
        if (stack.depth > 1)
            stack.pop()
        else
            detailView.closed()
    }
    function openTimelineEditor() { stack.push(timelineEditor) }
    function openSubtask(id) { stack.push(subtaskEditor, { subtaskID: id }) }
    /** The course row: the imported course in a sheet over this page, wherever the page shows. */
    function openCourse(courseID) {
        if (courseID.length === 0)
            return
        courseSheet.courseID = courseID
        courseSheet.open()
    }
    function pushCourseTask(courseStack, id) {
        // By address: this page cannot name its own type inside itself.
        const page = courseStack.push(Qt.resolvedUrl("TaskDetailView.qml"),
                                      { taskID: id, store: detailView.store, services: detailView.services })
        if (page)
            page.closed.connect(() => courseStack.pop())
    }
    function openReminderEditor() {
        const editor = taskDetail.makeReminderEditor()
        if (editor)
            stack.push(reminderEditor, { editor: editor })
    }

    Rectangle { anchors.fill: parent; color: TindrelStyle.windowBackground }

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: page
        focus: true
        // The timeline check runs on every appearance, also on return from an editor.
        onDepthChanged: if (depth === 1) taskDetail.appeared()
    }
    Component.onCompleted: taskDetail.appeared()
    onTaskIDChanged: { stack.pop(null); taskDetail.appeared() }
    Keys.onEscapePressed: detailView.leave()

    Component {
        id: page
        Item {
            TaskDetailNavigationBar {
                id: bar
                anchors.left: parent.left
                anchors.right: parent.right
                title: qsTr("Task Details")
                onBack: detailView.closed()
                TaskDetailToolButton {
                    objectName: "pinButton"
                    visible: detailView.ownsTaskToolbar && taskDetail.hasTask && !taskDetail.isDeleted
                    text: taskDetail.pinTitle
                    symbol: taskDetail.pinSymbol
                    onClicked: taskDetail.togglePin()
                }
                TaskDetailToolButton {
                    visible: detailView.ownsTaskToolbar && taskDetail.hasTask && !taskDetail.isDeleted
                    text: qsTr("Edit")
                    symbol: "square.and.pencil"
                    onClicked: editSheet.open()
                }
            }
            Flickable {
                id: scroller
                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                clip: true
                contentWidth: width
                contentHeight: sections.implicitHeight + 44
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

                TaskDetailSections {
                    id: sections
                    y: 12
                    width: Math.min(860, scroller.width - 40)
                    x: (scroller.width - width) / 2
                    view: detailView
                    detail: taskDetail
                }
            }
        }
    }
    Component {
        id: timelineEditor
        TimelineEditorView {
            taskID: detailView.taskID
            services: detailView.services
            onDone: stack.pop()
        }
    }
    Component {
        id: reminderEditor
        Item {
            id: reminderPage
            objectName: "reminderEditorPage"
            property var editor
            TaskDetailNavigationBar {
                id: reminderBar
                anchors.left: parent.left
                anchors.right: parent.right
                title: qsTr("Reminders")
                onBack: stack.pop()
            }
            ReminderEditorPage {
                anchors.top: reminderBar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                editor: reminderPage.editor
                tint: detailView.typeTint
            }
            // "Save" closes the page whatever the save's outcome.
            Connections {
                target: reminderPage.editor
                function onDismissed() { stack.pop() }
            }
        }
    }
    Component {
        id: subtaskEditor
        SubtaskEditorView {
            taskID: detailView.taskID
            services: detailView.services
            onDone: stack.pop()
        }
    }

    // The course sheet: the course's own page; "Done" (or Escape) closes it and the task page shows
    // as it was.
    TindrelSheet {
        id: courseSheet
        objectName: "courseSheet"
        property string courseID
        minimumWidth: 480
        minimumHeight: 420
        idealWidth: 720
        idealHeight: 720
        onClosed: courseID = ""
        content: Item {
            Rectangle {
                id: courseBar
                anchors.left: parent.left
                anchors.right: parent.right
                height: 44
                color: "transparent"
                Button {
                    objectName: "courseSheetDone"
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    highlighted: true
                    text: qsTr("Done")
                    onClicked: courseSheet.close()
                }
            }
            Loader {
                objectName: "courseSheetCourse"
                anchors.top: courseBar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                clip: true
                // Loaded by address: the course pages belong to the school module, which builds on this one.
                Component.onCompleted: setSource("qrc:/Tindrel/ManageBac/Pages/qml/ManageBacCourseDetailView.qml",
                                                 { courseID: courseSheet.courseID, showsBack: false })
                // A task of the course's list opens on the sheet's own stack, above the list, and its
                // "Back" returns to the list.
                onLoaded: item.openTask.connect(id => detailView.pushCourseTask(item, id))
            }
        }
    }

    // The edit sheet of a page that owns its toolbar; the form saves and closes itself.
    Popup {
        id: editSheet
        objectName: "editSheet"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.max(380, Math.min(640, (parent ? parent.width : 640) - 40))
        height: Math.max(420, Math.min(720, (parent ? parent.height : 720) - 40))
        modal: true
        padding: 0
        closePolicy: Popup.CloseOnEscape
        background: Rectangle { radius: 12; color: TindrelStyle.windowBackground; border.color: TindrelStyle.quaternaryFill }
        contentItem: Loader {
            id: editForm
            onLoaded: {
                item.closeRequested.connect(editSheet.close)
                item.saved.connect(editSheet.close)
            }
        }
        onAboutToShow: editForm.setSource("qrc:/Tindrel/Tasks/Edit/qml/TaskEditSheet.qml",
                                          { store: detailView.store, taskID: detailView.taskID })
        onClosed: editForm.source = ""
    }
}
