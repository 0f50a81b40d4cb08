import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.ManageBac.Pages
import "AttendanceTint.js" as Tint

// The attendance page: one week at a time, its rate and counts, and the week's lessons by class.
Item {
    id: page
    readonly property string title: qsTr("Attendance")
    readonly property var state: attendance
    AttendancePageState { id: attendance; services: TaskServices }

    ColumnLayout {
        objectName: "attendanceEmpty"
        anchors.centerIn: parent
        visible: attendance.isEmpty
        spacing: 8
        TindrelSymbol { Layout.alignment: Qt.AlignHCenter; name: "person.badge.clock"; size: 40; color: TindrelStyle.secondaryText }
        TindrelText { Layout.alignment: Qt.AlignHCenter; text: qsTr("No Attendance Records"); font.pixelSize: 20; font.weight: Font.DemiBold }
        TindrelText { Layout.alignment: Qt.AlignHCenter; text: qsTr("Sync ManageBac to read classroom attendance."); color: TindrelStyle.secondaryText }
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        visible: !attendance.isEmpty
        contentWidth: availableWidth
        ScrollBar.vertical.policy: ScrollBar.AlwaysOn

        ColumnLayout {
            x: 24
            y: 24
            width: scroller.availableWidth - 48
            spacing: 24

            AttendanceMetrics { Layout.fillWidth: true; metrics: attendance.metrics }

            RowLayout {
                Layout.fillWidth: true
                TindrelText { text: qsTr("Class Attendance"); font.pixelSize: 20; font.bold: true }
                Item { Layout.fillWidth: true }
                ComboBox {
                    objectName: "attendanceWeekPicker"
                    Accessible.name: qsTr("Week")
                    model: attendance.weekLabels
                    currentIndex: attendance.selectedIndex
                    implicitContentWidthPolicy: ComboBox.WidestText
                    onActivated: index => attendance.selectWeek(index)
                }
            }

            Repeater {
                model: attendance.sections
                ColumnLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 12
                    TindrelText { text: modelData.title; font.pixelSize: TindrelStyle.headlineSize; font.bold: true }
                    Repeater {
                        model: modelData.rows
                        RowLayout {
                            required property var modelData
                            Layout.fillWidth: true
                            TindrelText { text: modelData.date; color: TindrelStyle.secondaryText; font.pixelSize: TindrelStyle.subheadlineSize }
                            Item { Layout.fillWidth: true; Layout.minimumWidth: 12 }
                            TindrelSymbol { name: modelData.symbol; size: 13; color: Tint.of(modelData.state, TindrelStyle) }
                            TindrelText { text: modelData.title; color: Tint.of(modelData.state, TindrelStyle); font.pixelSize: TindrelStyle.subheadlineSize }
                        }
                    }
                    Rectangle { Layout.fillWidth: true; Layout.topMargin: 4; height: 1; color: TindrelStyle.quaternaryFill }
                }
            }

            TindrelText {
                objectName: "attendanceLastSynced"
                visible: attendance.lastSynced !== ""
                text: qsTr("Last Synced") + " " + attendance.lastSynced
                font.pixelSize: TindrelStyle.captionSize
                color: TindrelStyle.secondaryText
            }
            Item { implicitHeight: 1 }
        }
    }
}
