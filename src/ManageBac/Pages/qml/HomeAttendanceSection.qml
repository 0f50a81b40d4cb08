import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.ManageBac.Pages

// The home dashboard's attendance of the last seven days; the chevron opens the attendance page.
GlassPanel {
    id: card
    signal openAttendance()
    readonly property var state: home
    padding: 20
    cornerRadius: 28
    implicitHeight: column.implicitHeight + 2 * padding
    HomeAttendanceState { id: home; services: TaskServices }

    ColumnLayout {
        id: column
        width: card.width - 2 * card.padding
        spacing: 16
        RowLayout {
            Layout.fillWidth: true
            TindrelText { text: qsTr("Attendance"); font.pixelSize: TindrelStyle.headlineSize; font.bold: true }
            Item { Layout.fillWidth: true }
            ToolButton {
                objectName: "attendanceDetails"
                Accessible.name: qsTr("Attendance Details")
                flat: true
                contentItem: TindrelSymbol { name: "chevron.right"; size: 13; color: TindrelStyle.secondaryText }
                onClicked: card.openAttendance()
            }
        }
        TindrelText { text: qsTr("Last 7 Days"); font.pixelSize: TindrelStyle.captionSize; color: TindrelStyle.secondaryText }
        AttendanceMetrics { Layout.fillWidth: true; visible: home.hasLessons; metrics: home.metrics }
        TindrelText {
            objectName: "attendanceEmpty"
            visible: !home.hasLessons
            text: home.emptyText
            color: TindrelStyle.secondaryText
        }
    }
}
