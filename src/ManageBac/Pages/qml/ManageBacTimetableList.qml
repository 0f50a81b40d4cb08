import QtQuick
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.ManageBac.Pages

// The week of the most recently synced lessons, Monday to Friday, each day's lessons in time order.
Item {
    id: root
    readonly property var state: timetable
    implicitHeight: timetable.isEmpty ? 280 : column.implicitHeight
    ManageBacTimetableState { id: timetable; services: TaskServices }

    ColumnLayout {
        objectName: "timetableEmpty"
        anchors.centerIn: parent
        visible: timetable.isEmpty
        spacing: 8
        TindrelSymbol { Layout.alignment: Qt.AlignHCenter; name: "calendar.badge.clock"; size: 40; color: TindrelStyle.secondaryText }
        TindrelText { Layout.alignment: Qt.AlignHCenter; text: qsTr("No Timetable"); font.pixelSize: 20; font.weight: Font.DemiBold }
        TindrelText { Layout.alignment: Qt.AlignHCenter; text: qsTr("A timetable appears only when your school enables it in ManageBac."); color: TindrelStyle.secondaryText }
    }

    ColumnLayout {
        id: column
        width: parent.width
        visible: !timetable.isEmpty
        spacing: 20
        Repeater {
            model: timetable.days
            ColumnLayout {
                id: day
                required property var modelData
                Layout.fillWidth: true
                spacing: 0
                TindrelText {
                    objectName: "timetableDay"
                    Layout.leftMargin: 14
                    Layout.rightMargin: 14
                    Layout.bottomMargin: 8
                    text: day.modelData.name
                    font.pixelSize: TindrelStyle.headlineSize
                    font.bold: true
                }
                Repeater {
                    model: day.modelData.lessons
                    Item {
                        id: lesson
                        required property var modelData
                        required property int index
                        Layout.fillWidth: true
                        implicitHeight: row.implicitHeight + 22
                        RowLayout {
                            id: row
                            x: 14
                            y: 11
                            width: lesson.width - 28
                            spacing: 14
                            TindrelText {
                                Layout.alignment: Qt.AlignTop
                                Layout.preferredWidth: 58
                                text: lesson.modelData.start
                                font.pixelSize: TindrelStyle.subheadlineSize
                                color: TindrelStyle.secondaryText
                            }
                            ColumnLayout {
                                Layout.alignment: Qt.AlignTop
                                spacing: 4
                                TindrelText { text: lesson.modelData.title; font.bold: true }
                                RowLayout {
                                    visible: lesson.modelData.location !== ""
                                    spacing: 4
                                    TindrelSymbol { name: "door.left.hand.open"; size: 11; color: TindrelStyle.secondaryText }
                                    TindrelText { text: lesson.modelData.location; font.pixelSize: TindrelStyle.captionSize; color: TindrelStyle.secondaryText }
                                }
                                RowLayout {
                                    visible: lesson.modelData.teachers !== ""
                                    spacing: 4
                                    TindrelSymbol { name: "person"; size: 11; color: TindrelStyle.secondaryText }
                                    TindrelText { text: lesson.modelData.teachers; font.pixelSize: TindrelStyle.captionSize; color: TindrelStyle.secondaryText }
                                }
                            }
                            Item { Layout.fillWidth: true }
                            TindrelText {
                                Layout.alignment: Qt.AlignTop
                                text: lesson.modelData.end
                                font.pixelSize: TindrelStyle.captionSize
                                color: TindrelStyle.secondaryText
                                opacity: 0.75
                            }
                        }
                        Rectangle { visible: lesson.index < day.modelData.lessons.length - 1; anchors.bottom: parent.bottom; x: 86; width: parent.width - 86; height: 1; color: TindrelStyle.quaternaryFill }
                    }
                }
            }
        }
    }
}
