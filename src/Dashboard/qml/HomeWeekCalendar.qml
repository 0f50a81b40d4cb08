import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Dashboard

// The week strip: Monday to Sunday of the shared date's week with the tasks placed on each day,
// week by week navigation, a date picker and the way back to this week.
ColumnLayout {
    id: root
    objectName: "weekStrip"
    required property DashboardCalendarState calendar
    property bool canOpen: true
    signal openTask(string id)
    // Seven columns side by side from 820 points on, stacked below.
    readonly property bool sideBySide: width >= 820

    spacing: 16

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        CalendarNavigationButton {
            systemImage: "chevron.left"
            accessibilityTitle: qsTr("Previous Week")
            onClicked: root.calendar.moveWeeks(-1)
        }
        TindrelDatePicker {
            id: weekButton
            label: qsTr("Date")
            date: root.calendar.pickerDate
            implicitWidth: weekLabel.implicitWidth + 24
            implicitHeight: 34
            onPicked: value => root.calendar.pickDay(value)
            contentItem: RowLayout {
                id: weekLabel
                spacing: 6
                TindrelSymbol { name: "calendar"; size: 12; color: TindrelStyle.ink }
                TindrelText {
                    text: root.calendar.weekStartText
                    font.pixelSize: TindrelStyle.subheadlineSize
                    font.weight: Font.DemiBold
                }
                TindrelText {
                    text: qsTr("–")
                    font.pixelSize: TindrelStyle.subheadlineSize
                    font.weight: Font.DemiBold
                }
                TindrelText {
                    text: root.calendar.weekEndText
                    font.pixelSize: TindrelStyle.subheadlineSize
                    font.weight: Font.DemiBold
                }
            }
            background: Rectangle {
                radius: height / 2
                color: TindrelStyle.quaternaryFill
                border.width: 1
                border.color: weekButton.visualFocus ? TindrelStyle.focusRing : TindrelStyle.controlStroke
            }
        }
        CalendarNavigationButton {
            systemImage: "chevron.right"
            accessibilityTitle: qsTr("Next Week")
            onClicked: root.calendar.moveWeeks(1)
        }
        Item { Layout.fillWidth: true }
    }

    // A positioner, not a grid layout: the strip is made a little at a time after the page's first
    // frame, and a grid layout polished before it was complete never placed the days it got later
    // (they lay on top of each other). A positioner places its children whenever they come.
    Grid {
        id: days
        Layout.fillWidth: true
        columns: root.sideBySide ? 7 : 1
        columnSpacing: 12
        rowSpacing: 12

        Repeater {
            model: root.calendar.weekDays
            delegate: ColumnLayout {
                id: dayColumn
                objectName: "weekDay"
                required property var modelData
                width: root.sideBySide ? (days.width - 6 * days.columnSpacing) / 7 : days.width
                spacing: 10
                TindrelText {
                    text: dayColumn.modelData.label
                    font.pixelSize: TindrelStyle.subheadlineSize
                    font.bold: true
                    color: dayColumn.modelData.isToday ? TindrelStyle.blue : TindrelStyle.primaryText
                }
                TindrelText {
                    visible: dayColumn.modelData.tasks.length === 0
                    text: qsTr("No tasks")
                    font.pixelSize: TindrelStyle.captionSize
                    color: TindrelStyle.secondaryText
                }
                Repeater {
                    model: dayColumn.modelData.tasks
                    delegate: CalendarTaskDetailsButton {
                        id: card
                        required property var modelData
                        Layout.fillWidth: true
                        task: modelData
                        canOpen: root.canOpen
                        onOpenTask: root.openTask(modelData.id)
                        WeekTaskCard {
                            width: parent.width
                            task: card.modelData
                        }
                    }
                }
            }
        }
    }

    AbstractButton {
        objectName: "thisWeekButton"
        implicitWidth: thisWeek.implicitWidth
        implicitHeight: thisWeek.implicitHeight + 4
        Accessible.name: thisWeek.text
        onClicked: root.calendar.showThisWeek()
        contentItem: TindrelText {
            id: thisWeek
            text: qsTr("This Week")
            font.weight: Font.DemiBold
            color: TindrelStyle.blue
        }
        background: Item {}
    }

    component WeekTaskCard: Rectangle {
        id: cardFace
        property var task: ({})
        readonly property color typeTint: task.tint ? (TindrelStyle.dark ? task.tint.dark : task.tint.light) : TindrelStyle.blue
        implicitHeight: cardLines.implicitHeight + 20
        radius: 8
        color: Qt.rgba(typeTint.r, typeTint.g, typeTint.b, 0.08)
        ColumnLayout {
            id: cardLines
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 4
            TindrelText {
                Layout.fillWidth: true
                text: cardFace.task.title || ""
                font.pixelSize: TindrelStyle.subheadlineSize
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
            }
            TindrelText {
                Layout.fillWidth: true
                text: cardFace.task.subject || ""
                font.pixelSize: TindrelStyle.captionSize
                color: TindrelStyle.secondaryText
                elide: Text.ElideRight
            }
            TindrelText {
                visible: (cardFace.task.timeText || "") !== ""
                text: cardFace.task.timeText || ""
                font.pixelSize: TindrelStyle.captionSize
                color: cardFace.typeTint
            }
            RowLayout {
                visible: cardFace.task.isCompleted === true
                spacing: 4
                TindrelSymbol { name: "checkmark.circle.fill"; size: 11; color: TindrelStyle.green }
                TindrelText {
                    text: qsTr("Completed")
                    font.pixelSize: TindrelStyle.captionSize
                    color: TindrelStyle.green
                }
            }
        }
    }
}
