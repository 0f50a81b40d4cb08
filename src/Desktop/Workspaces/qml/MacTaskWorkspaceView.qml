import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Desktop.Workspaces
import Tindrel.Tasks.Detail
import Tindrel.Tasks.Bulk

// The task page: the filter bar over the task table, the row actions and the export. The window
// hands in its store, data context, search text and selected task; `activeTaskID` reports the one
// selected row back.
Rectangle {
    id: page
    property var store
    property string searchText
    property string selectedTaskID
    readonly property string activeTaskID: workspace.selection.activeTaskID
    property string detailTaskID
    /** The id of the task whose completion is being confirmed; empty when none. */
    readonly property alias taskPendingCompletion: completion.taskID
    signal selectionCleared()

    color: TindrelStyle.windowBackground

    MacTaskWorkspace {
        id: workspace
        services: TaskServices
        store: page.store ?? null
        table.searchText: page.searchText
    }
    readonly property var table: workspace.table
    readonly property var selection: workspace.selection
    readonly property var actions: workspace.actions

    function follow(id) {
        if (id === "") {
            page.detailTaskID = ""
            return
        }
        table.reveal(id)
        if (selection.activeTaskID !== id)
            selection.selectOnly(id)
        page.detailTaskID = id
    }
    onSelectedTaskIDChanged: follow(selectedTaskID)
    Component.onCompleted: if (selectedTaskID !== "" && selection.count === 0) { selection.selectOnly(selectedTaskID); detailTaskID = selectedTaskID }
    onDetailTaskIDChanged: if (detailTaskID === "") page.selectionCleared()

    property string pendingAction
    property string pendingTarget
    function run(action, taskId) {
        if (action === "details") { page.detailTaskID = taskId; return }
        if (action === "research") { actions.research(taskId); return }
        if (action === "complete") { page.requestCompletion(taskId); return }
        if (action === "export") { page.exportIds(actions.exportIds(taskId)); return }
        if (actions.needsConfirmation(taskId)) {
            pendingAction = action
            pendingTarget = taskId
            confirmation.open()
            return
        }
        actions.perform(action, taskId)
    }
    // The one way the page asks for a completion.
    function requestCompletion(id) {
        completion.taskID = id
    }
    function openBulkActions() {
        const made = workspace.makeBulkActions()
        if (!made)
            return
        bulkSheet.bulkState = made
        bulkSheet.open()
    }
    // A finished bulk action leaves no selected row and no selected task in the window.
    function finishBulkActions() {
        bulkSheet.close()
        selection.clear()
        page.detailTaskID = ""
        page.selectionCleared()
    }
    property var exportingIds: []
    function exportIds(ids) {
        if (ids.length === 0)
            return
        exportingIds = ids
        saveDialog.open()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 10
            RowLayout {
                spacing: 12
                ComboBox {
                    id: sourcePicker
                    Accessible.name: qsTr("Source")
                    Layout.preferredWidth: 180
                    textRole: "title"
                    valueRole: "value"
                    model: [
                        { value: "all", title: qsTr("All Tasks") },
                        { value: "personal", title: qsTr("Personal") },
                        { value: "manageBac", title: "ManageBac" },
                        { value: "subject", title: qsTr("Current Subject") }
                    ]
                    currentIndex: ["all", "personal", "manageBac", "subject"].indexOf(page.table.source)
                    onActivated: page.table.source = currentValue
                }
                Item { Layout.fillWidth: true }
                TindrelText {
                    text: qsTr("%n task(s)", "", page.table.count)
                    color: TindrelStyle.secondaryText
                }
            }
            ComboBox {
                visible: page.table.source === "subject"
                Accessible.name: qsTr("Subject")
                Layout.preferredWidth: 260
                model: [qsTr("All Subjects")].concat(page.table.subjects.map(s => ComponentFormat.subjectDisplayName(s)))
                currentIndex: page.table.selectedSubject === "" ? 0 : page.table.subjects.indexOf(page.table.selectedSubject) + 1
                onActivated: index => page.table.selectedSubject = index === 0 ? "" : page.table.subjects[index - 1]
            }
            Flow {
                Layout.fillWidth: true
                spacing: 16
                MacModePicker {
                    id: statusPicker
                    title: qsTr("Status")
                    values: ["active", "completed", "archived", "deleted"]
                    label: v => ({ active: qsTr("Active"), completed: qsTr("Completed"), archived: qsTr("Archived"), deleted: qsTr("Recently Deleted") })[v]
                    showsLabels: true
                    selection: page.table.status
                    onActivated: value => page.table.status = value
                }
                Rectangle {
                    height: strip.implicitHeight + 12
                    width: strip.implicitWidth + 20
                    radius: height / 2
                    color: TindrelStyle.regularMaterial
                    border.color: TindrelStyle.quaternaryFill
                    Row {
                        id: strip
                        anchors.centerIn: parent
                        spacing: 10
                        StripButton { symbol: "arrow.triangle.2.circlepath"; name: qsTr("Import"); tip: qsTr("Connect or sync ManageBac"); onClicked: schoolSheet.open() }
                        StripButton {
                            visible: page.selection.count > 0
                            symbol: "square.and.arrow.up"; name: qsTr("Export JSON"); tip: qsTr("Export selected tasks as JSON")
                            onClicked: page.exportIds(page.selection.selectedIds)
                        }
                        StripButton {
                            visible: page.selection.count > 0 && page.table.status !== "deleted"
                            symbol: "ellipsis.circle"; name: qsTr("Actions"); tip: qsTr("Actions")
                            onClicked: page.openBulkActions()
                        }
                    }
                }
            }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: TindrelStyle.quaternaryFill }

        MacTaskTable {
            id: taskTable
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: page.table.count > 0
            focus: true
            model: page.table
            selection: page.selection
            onOpened: id => page.detailTaskID = id
            onMenuRequested: (id, at) => { menu.taskId = id; menu.entries = page.actions.menuEntries(id); menu.popup(taskTable, at) }
            onDeleteRequested: id => page.run("delete", id)
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: page.table.count === 0
            ColumnLayout {
                anchors.centerIn: parent
                spacing: 8
                TindrelSymbol {
                    Layout.alignment: Qt.AlignHCenter
                    name: page.table.isSearching ? "magnifyingglass" : "checklist"
                    size: 40
                    color: TindrelStyle.secondaryText
                }
                TindrelText {
                    Layout.alignment: Qt.AlignHCenter
                    text: page.table.isSearching ? qsTr("No Results for \u201c%1\u201d").arg(page.searchText) : qsTr("No Tasks Yet")
                    font.pixelSize: 20
                    font.weight: Font.DemiBold
                }
                TindrelText {
                    visible: page.table.isSearching
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Check the spelling or try a new search.")
                    color: TindrelStyle.secondaryText
                }
            }
        }
    }

    // The task's own page over the table; "Back" returns to the list.
    Loader {
        id: detail
        objectName: "taskDetail"
        anchors.fill: parent
        readonly property bool shown: page.detailTaskID !== ""
        visible: shown
        focus: shown
        // Made on first use, so the window's start does not wait for the detail views.
        onShownChanged: shown ? setSource("qrc:/Tindrel/Tasks/Detail/qml/TaskDetailView.qml", { taskID: Qt.binding(() => page.detailTaskID), store: page.store ?? null,
                                                 unifiedToolbar: true, focus: true })
                              : setSource("")
        onLoaded: {
            item.closed.connect(() => page.detailTaskID = "")
        }
    }

    Menu {
        id: menu
        property string taskId
        property var entries: []
        Repeater {
            model: menu.entries
            delegate: MenuItem {
                required property var modelData
                readonly property bool isSeparator: modelData.separator === true
                height: isSeparator ? 9 : implicitHeight
                enabled: !isSeparator
                text: isSeparator ? "" : modelData.title
                palette.windowText: modelData.destructive ? "#d0342c" : TindrelStyle.primaryText
                onTriggered: page.run(modelData.action, menu.taskId)
                Rectangle {
                    visible: parent.isSeparator
                    anchors.centerIn: parent
                    width: parent.width - 16
                    height: 1
                    color: TindrelStyle.quaternaryFill
                }
            }
        }
    }

    TindrelAlertDialog {
        id: confirmation
        title: qsTr("Apply to %n selected task(s)?", "", page.actions ? page.actions.targetCount(page.pendingTarget) : 0)
        message: qsTr("The action changes every selected task that the filters show.")
        defaultButtonText: qsTr("Apply")
        cancelButtonText: qsTr("Cancel")
        onAccepted: page.pendingAction === "delete" ? page.actions.moveToRecentlyDeleted(page.pendingTarget)
                                                    : page.actions.perform(page.pendingAction, page.pendingTarget)
    }
    TindrelFileDialog {
        id: saveDialog
        fileMode: TindrelFileDialog.SaveFile
        currentFile: page.actions ? page.actions.exportFileUrl() : ""
        nameFilters: [qsTr("JSON files (*.json)")]
        defaultSuffix: "json"
        onAccepted: page.actions.exportToFile(page.exportingIds, selectedFile)
    }
    TindrelAlertDialog {
        title: qsTr("Export Failed")
        message: page.actions ? page.actions.exportError : ""
        visible: page.actions !== null && page.actions.exportError !== ""
        onClosed: page.actions.clearExportError()
    }

    TindrelSheet {
        id: bulkSheet
        objectName: "bulkSheet"
        property var bulkState: null
        minimumWidth: 520
        minimumHeight: 500
        idealWidth: 600
        idealHeight: 620
        onClosed: bulkState = null
        content: BulkTaskActionsView {
            sheetState: bulkSheet.bulkState
            onFinished: page.finishBulkActions()
            onCancelled: bulkSheet.close()
        }
    }
    TindrelSheet {
        id: schoolSheet
        objectName: "schoolSheet"
        minimumWidth: 680
        minimumHeight: 600
        idealWidth: 760
        idealHeight: 720
        content: MacSchoolConnectionSheet { store: page.store; onClose: schoolSheet.close() }
    }

    component StripButton: ToolButton {
        property string symbol
        property string name
        property string tip
        Accessible.name: name
        ToolTip.visible: hovered
        ToolTip.text: tip
        implicitWidth: 30
        implicitHeight: 30
        contentItem: TindrelSymbol { name: parent.symbol; size: 18; color: TindrelStyle.primaryText }
        background: null
    }

    // Confirming flips and saves the task; the live query then moves or drops its row.
    TaskCompletionConfirmation { id: completion }
}
