import QtQuick
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Dashboard

// The dashboard's calendar card: the week strip or the month calendar over one shared date.
GlassPanel {
    id: root
    property alias dashboard: calendarState.dashboard
    readonly property alias calendar: calendarState
    signal openTask(string id)

    objectName: "calendarPreviewSection"
    padding: 18
    cornerRadius: 28
    tint: TindrelStyle.glassTint
    interactive: false

    DashboardCalendarState { id: calendarState }

    ColumnLayout {
        width: root.width - 2 * root.padding
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            TindrelText {
                text: qsTr("Calendar Preview")
                font.pixelSize: TindrelStyle.headlineSize
                font.bold: true
                Accessible.role: Accessible.Heading
            }
            MacModePicker {
                title: qsTr("Calendar Preview")
                values: [false, true]
                label: v => v ? qsTr("Month") : qsTr("Week")
                symbol: v => "calendar"
                showsLabels: true
                selection: calendarState.showsMonthCalendar
                onActivated: value => calendarState.showsMonthCalendar = value
            }
            Item { Layout.fillWidth: true }
        }

        Loader {
            Layout.fillWidth: true
            sourceComponent: calendarState.showsMonthCalendar ? monthCalendar : weekStrip
        }
    }

    Component {
        id: monthCalendar
        CalendarPreview {
            calendar: calendarState
            onOpenTask: id => root.openTask(id)
        }
    }
    Component {
        id: weekStrip
        HomeWeekCalendar {
            calendar: calendarState
            onOpenTask: id => root.openTask(id)
        }
    }
}
