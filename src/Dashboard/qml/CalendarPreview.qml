import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Dashboard

// The month calendar: month and count with Today and the month buttons, a Monday-first grid with
// a dot per due task (three at most), and the tasks due on the selected day.
ColumnLayout {
    id: root
    required property DashboardCalendarState calendar
    property bool canOpen: true
    signal openTask(string id)

    spacing: 16

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        ColumnLayout {
            spacing: 2
            TindrelText {
                text: root.calendar.monthTitle
                font.pixelSize: TindrelStyle.title3Size
                font.bold: true
                color: TindrelStyle.ink
            }
            TindrelText {
                text: root.calendar.monthCountText
                font.pixelSize: TindrelStyle.captionSize
                font.weight: Font.DemiBold
                color: TindrelStyle.secondaryText
            }
        }
        Item { Layout.fillWidth: true }
        AbstractButton {
            implicitHeight: 34
            implicitWidth: todayText.implicitWidth + 18
            Accessible.name: todayText.text
            onClicked: root.calendar.showToday()
            contentItem: TindrelText {
                id: todayText
                text: qsTr("Today")
                font.pixelSize: TindrelStyle.captionSize
                font.bold: true
                color: TindrelStyle.deepGreen
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Item {}
        }
        CalendarNavigationButton {
            systemImage: "chevron.left"
            accessibilityTitle: qsTr("Previous Month")
            onClicked: root.calendar.changeMonth(-1)
        }
        CalendarNavigationButton {
            systemImage: "chevron.right"
            accessibilityTitle: qsTr("Next Month")
            onClicked: root.calendar.changeMonth(1)
        }
    }

    Item {
        id: content
        Layout.fillWidth: true
        // Side by side when a 320-point grid and a 320-point day list fit, else one above the other.
        readonly property bool sideBySide: width >= 320 + 49 + 320
        readonly property real gridWidth: sideBySide ? Math.max(320, Math.min(460, width - 49 - 320)) : width
        implicitHeight: sideBySide ? Math.max(grid.height, daySection.implicitHeight)
                                   : grid.height + 33 + (daySection.visible ? daySection.implicitHeight : 0)

        Grid {
            id: grid
            width: content.gridWidth
            columns: 7
            columnSpacing: 6
            rowSpacing: 8
            readonly property real cellWidth: (width - 6 * columnSpacing) / 7
            Accessible.role: Accessible.Table
            Accessible.name: root.calendar.monthTitle

            Repeater {
                model: root.calendar.weekdays
                delegate: TindrelText {
                    required property string modelData
                    width: grid.cellWidth
                    text: modelData
                    font.pixelSize: TindrelStyle.caption2Size
                    font.bold: true
                    color: TindrelStyle.secondaryText
                    horizontalAlignment: Text.AlignHCenter
                }
            }
            Repeater {
                model: root.calendar.cells
                delegate: Item {
                    id: cell
                    required property var modelData
                    required property int index
                    width: grid.cellWidth
                    height: 38
                    CalendarDateButton {
                        visible: !cell.modelData.blank
                        anchors.fill: parent
                        day: cell.modelData.day || 0
                        isSelected: cell.modelData.isSelected === true
                        isToday: cell.modelData.isToday === true
                        taskTints: cell.modelData.tints || []
                        onClicked: root.calendar.selectCell(cell.index)
                    }
                }
            }
        }

        Rectangle {
            visible: content.sideBySide
            x: content.gridWidth + 24
            width: 1
            height: content.height
            color: TindrelStyle.quaternaryFill
        }
        Rectangle {
            visible: !content.sideBySide
            y: grid.height + 16
            width: content.width
            height: 1
            color: TindrelStyle.quaternaryFill
        }

        ColumnLayout {
            id: daySection
            visible: root.calendar.hasSelection
            x: content.sideBySide ? content.gridWidth + 49 : 0
            y: content.sideBySide ? 0 : grid.height + 33
            width: content.width - x
            spacing: 10
            RowLayout {
                Layout.fillWidth: true
                TindrelText {
                    text: root.calendar.selectedDayTitle
                    font.pixelSize: TindrelStyle.subheadlineSize
                    font.bold: true
                    color: TindrelStyle.ink
                }
                Item { Layout.fillWidth: true }
                TindrelText {
                    text: root.calendar.selectedCountText
                    font.pixelSize: TindrelStyle.captionSize
                    font.weight: Font.DemiBold
                    color: TindrelStyle.secondaryText
                }
            }
            TindrelText {
                visible: root.calendar.selectedTasks.length === 0
                Layout.fillWidth: true
                Layout.minimumHeight: 44
                text: qsTr("No deadlines on this day.")
                font.pixelSize: TindrelStyle.subheadlineSize
                color: TindrelStyle.secondaryText
                verticalAlignment: Text.AlignVCenter
            }
            Repeater {
                model: root.calendar.selectedTasks
                delegate: ColumnLayout {
                    id: entry
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 0
                    CalendarTaskDetailsButton {
                        Layout.fillWidth: true
                        task: entry.modelData
                        canOpen: root.canOpen
                        onOpenTask: root.openTask(entry.modelData.id)
                        CalendarTaskRow {
                            width: parent.width
                            task: entry.modelData
                        }
                    }
                    Rectangle {
                        visible: entry.index < root.calendar.selectedTasks.length - 1
                        Layout.fillWidth: true
                        Layout.leftMargin: 44
                        implicitHeight: 1
                        color: TindrelStyle.quaternaryFill
                    }
                }
            }
        }
    }
}
