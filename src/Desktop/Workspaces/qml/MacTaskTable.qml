import QtQuick
import QtQuick.Controls
import Tindrel.Components

// The task table: resizable columns and an extended selection that the keyboard drives too
// (Shift/Ctrl-click, Shift+arrows, Ctrl+A, Delete). The rows and the selection are C++ models.
FocusScope {
    id: table
    required property var model
    required property var selection
    signal opened(string taskId)
    signal menuRequested(string taskId, point at)
    signal deleteRequested(string taskId)

    // Widths in points; a column with a minimum can be dragged wider without limit. Where the
    // table is narrower than their sum, every column gives up width in proportion down to its
    // floor, and below the floors the table scrolls sideways.
    property var columns: [
        { title: qsTr("Task"), width: 330, minimum: 220, floor: 170 },
        { title: qsTr("ManageBac Result"), width: 150, minimum: 110, floor: 90 },
        { title: "ManageBac \u00b7 " + qsTr("Status"), width: 140, minimum: 110, floor: 90 },
        { title: qsTr("Subject"), width: 180, minimum: 120, floor: 100 },
        { title: qsTr("Planned Date"), width: 110, minimum: 0, floor: 96 },
        { title: qsTr("Deadline"), width: 110, minimum: 0, floor: 96 },
        { title: qsTr("Priority"), width: 90, minimum: 0, floor: 84 }
    ]
    readonly property var widths: {
        const room = horizontal.width - 24
        const wanted = columns.reduce((sum, c) => sum + c.width, 0)
        const floors = columns.reduce((sum, c) => sum + Math.min(c.floor, c.width), 0)
        if (wanted <= room || wanted <= floors)
            return columns.map(c => c.width)
        const share = Math.max(0, (room - floors) / (wanted - floors))
        return columns.map(c => Math.floor(Math.min(c.floor, c.width) + share * (c.width - Math.min(c.floor, c.width))))
    }
    readonly property real rowWidth: widths.reduce((sum, w) => sum + w, 0) + 24
    readonly property alias list: rows

    function currentId() {
        const row = selection.currentRow
        return row >= 0 ? rows.itemAtIndex(row)?.taskId ?? "" : ""
    }
    function resize(index, width) {
        const next = columns.slice()
        next[index] = Object.assign({}, next[index], { width: Math.max(next[index].minimum, width) })
        columns = next
    }

    activeFocusOnTab: true
    Keys.onUpPressed: event => { selection.move(-1, event.modifiers & Qt.ShiftModifier); rows.positionViewAtIndex(selection.currentRow, ListView.Contain) }
    Keys.onDownPressed: event => { selection.move(1, event.modifiers & Qt.ShiftModifier); rows.positionViewAtIndex(selection.currentRow, ListView.Contain) }
    Keys.onReturnPressed: if (selection.count === 1) table.opened(selection.activeTaskID)
    Keys.onDeletePressed: if (selection.count > 0) table.deleteRequested(currentId())
    Keys.onPressed: event => {
        if (event.key === Qt.Key_A && (event.modifiers & Qt.ControlModifier)) {
            selection.selectAll()
            event.accepted = true
        }
    }

    Flickable {
        id: horizontal
        anchors.fill: parent
        contentWidth: Math.max(width, table.rowWidth)
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.horizontal: ScrollBar { objectName: "horizontalScrollBar" }

        Row {
            id: header
            x: 12
            height: 28
            z: 2
            Repeater {
                model: table.columns
                Item {
                    required property var modelData
                    required property int index
                    width: table.widths[index]
                    height: header.height
                    TindrelText {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 6
                        width: parent.width - 12
                        text: modelData.title
                        elide: Text.ElideRight
                        HoverHandler { id: titleHover }
                        ToolTip.visible: truncated && titleHover.hovered
                        ToolTip.text: text
                        font.pixelSize: TindrelStyle.calloutSize
                        font.weight: Font.DemiBold
                        color: TindrelStyle.secondaryText
                    }
                    Rectangle {
                        visible: parent.modelData.minimum > 0
                        anchors.right: parent.right
                        width: 1
                        height: parent.height - 10
                        anchors.verticalCenter: parent.verticalCenter
                        color: TindrelStyle.quaternaryFill
                    }
                    MouseArea {
                        visible: parent.modelData.minimum > 0
                        anchors.right: parent.right
                        anchors.rightMargin: -4
                        width: 8
                        height: parent.height
                        cursorShape: Qt.SplitHCursor
                        property real pressX
                        property real startWidth
                        onPressed: mouse => { pressX = mapToItem(header, mouse.x, 0).x; startWidth = parent.width }
                        onPositionChanged: mouse => table.resize(parent.index, startWidth + mapToItem(header, mouse.x, 0).x - pressX)
                    }
                }
            }
        }
        Rectangle { y: header.height; width: horizontal.contentWidth; height: 1; color: TindrelStyle.quaternaryFill }

        ListView {
            id: rows
            y: header.height + 1
            width: horizontal.contentWidth
            height: horizontal.height - y
            clip: true
            model: table.model
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            delegate: Rectangle {
                id: row
                required property int index
                required property string taskId
                required property string title
                required property string typeSymbol
                required property string result
                required property bool manageBacCompleted
                required property string subject
                required property string plannedDate
                required property string deadline
                required property string prioritySymbol
                required property string priorityTitle
                readonly property bool selected: table.selection.selectedIds.indexOf(taskId) >= 0
                width: rows.width
                height: 30
                color: selected ? Qt.alpha(TindrelStyle.blue, table.activeFocus ? 0.85 : 0.30)
                                : (index % 2 ? Qt.alpha(TindrelStyle.primaryText, 0.035) : "transparent")
                readonly property color textColor: selected && table.activeFocus ? "white" : TindrelStyle.primaryText
                readonly property color secondary: selected && table.activeFocus ? Qt.rgba(1, 1, 1, 0.8) : TindrelStyle.secondaryText

                Row {
                    x: 12
                    height: parent.height
                    Cell {
                        column: 0
                        Row {
                            spacing: 8
                            anchors.verticalCenter: parent.verticalCenter
                            TindrelSymbol { name: row.typeSymbol; size: 14; color: row.secondary; anchors.verticalCenter: parent.verticalCenter }
                            CellText { text: row.title; color: row.textColor; width: table.widths[0] - 40 }
                        }
                    }
                    Cell { column: 1; CellText { anchors.verticalCenter: parent.verticalCenter; text: row.result; color: row.textColor; font.weight: Font.DemiBold } }
                    Cell {
                        column: 2
                        Row {
                            spacing: 5
                            anchors.verticalCenter: parent.verticalCenter
                            TindrelSymbol { visible: row.manageBacCompleted; name: "checkmark.seal"; size: 13; color: TindrelStyle.deepGreen }
                            CellText {
                                width: Math.min(implicitWidth, table.widths[2] - 12 - (row.manageBacCompleted ? 18 : 0))
                                text: row.manageBacCompleted ? qsTr("Completed") : qsTr("\u2014")
                                color: row.manageBacCompleted ? TindrelStyle.deepGreen : row.secondary
                            }
                        }
                    }
                    Cell { column: 3; CellText { anchors.verticalCenter: parent.verticalCenter; text: row.subject; color: row.textColor } }
                    Cell { column: 4; CellText { objectName: "plannedDateText"; anchors.verticalCenter: parent.verticalCenter; text: row.plannedDate; color: row.textColor } }
                    Cell { column: 5; CellText { objectName: "deadlineText"; anchors.verticalCenter: parent.verticalCenter; text: row.deadline; color: row.textColor } }
                    Cell {
                        column: 6
                        Row {
                            spacing: 4
                            anchors.verticalCenter: parent.verticalCenter
                            TindrelSymbol { name: row.prioritySymbol; size: 12; color: row.secondary; anchors.verticalCenter: parent.verticalCenter }
                            CellText { objectName: "priorityText"; width: Math.min(implicitWidth, table.widths[6] - 28); text: row.priorityTitle; color: row.textColor }
                        }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onPressed: mouse => {
                        table.forceActiveFocus()
                        if (mouse.button === Qt.RightButton) {
                            table.menuRequested(row.taskId, mapToItem(table, mouse.x, mouse.y))
                        } else {
                            table.selection.click(row.index, mouse.modifiers)
                        }
                    }
                    onDoubleClicked: mouse => { if (mouse.button === Qt.LeftButton) table.opened(row.taskId) }
                }
            }
        }
    }

    // A cell's text: cut with an ellipsis, and shown whole in a tooltip while cut.
    component CellText: TindrelText {
        width: parent ? parent.width - 12 : implicitWidth
        elide: Text.ElideRight
        HoverHandler { id: cellHover }
        ToolTip.visible: truncated && cellHover.hovered
        ToolTip.text: text
        ToolTip.delay: 500
    }

    component Cell: Item {
        required property int column
        width: table.widths[column]
        height: 30
        clip: true
        x: 6
    }
}
