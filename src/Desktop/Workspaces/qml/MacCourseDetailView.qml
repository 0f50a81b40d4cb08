import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Profile

// One course: names, summary, teachers, units with their task counts, academic records and the
// ten newest tasks.
ScrollView {
    id: page
    required property var detail
    property var context
    property var clock
    signal back()
    signal openTask(string taskId)
    contentWidth: availableWidth

    ColumnLayout {
        x: 28
        y: 28
        width: Math.min(page.availableWidth - 56, 760)
        spacing: 22

        MacWorkspaceButton { text: qsTr("Courses"); symbol: "chevron.left"; onClicked: page.back() }
        ColumnLayout {
            spacing: 5
            TindrelText { text: page.detail.displayName; font.pixelSize: 26; font.weight: Font.Bold }
            TindrelText { text: page.detail.originalName; color: TindrelStyle.secondaryText }
        }
        RowLayout {
            Layout.maximumWidth: 560
            Layout.alignment: Qt.AlignHCenter
            spacing: 28
            Summary { label: qsTr("Tasks"); value: String(page.detail.taskCount) }
            Summary { label: qsTr("Units"); value: String(page.detail.unitCount) }
            Summary { visible: page.detail.levelTitle !== ""; label: qsTr("Level"); value: page.detail.levelTitle }
        }
        Group {
            visible: page.detail.teachers.length > 0
            title: qsTr("Teachers")
            ColumnLayout {
                width: parent.width
                spacing: 8
                Repeater {
                    model: page.detail.teachers
                    RowLayout {
                        required property var modelData
                        spacing: 10
                        TindrelSymbol { Layout.preferredWidth: 18; Layout.alignment: Qt.AlignTop; name: "person"; color: TindrelStyle.secondaryText }
                        ColumnLayout {
                            spacing: 2
                            TindrelText { text: modelData.name; font.weight: Font.Medium }
                            TextEdit {
                                visible: modelData.email !== ""
                                text: modelData.email
                                readOnly: true
                                selectByMouse: true
                                color: TindrelStyle.secondaryText
                                font.pixelSize: TindrelStyle.captionSize
                            }
                        }
                    }
                }
            }
        }
        Group {
            visible: page.detail.units.length > 0
            title: qsTr("Units")
            ColumnLayout {
                width: parent.width
                spacing: 0
                Repeater {
                    model: page.detail.units
                    ColumnLayout {
                        required property var modelData
                        required property int index
                        Layout.fillWidth: true
                        spacing: 0
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.topMargin: 7
                            Layout.bottomMargin: 7
                            TindrelText { Layout.fillWidth: true; text: modelData.title }
                            TindrelText { text: String(modelData.taskCount); color: TindrelStyle.secondaryText }
                        }
                        Rectangle { visible: index < page.detail.units.length - 1; Layout.fillWidth: true; height: 1; color: TindrelStyle.quaternaryFill }
                    }
                }
            }
        }
        AcademicPlanningSection {
            Layout.fillWidth: true
            context: page.context
            clock: page.clock
            subject: page.detail.canonicalSubject
            courseID: page.detail.courseID
        }
        Group {
            title: qsTr("Tasks")
            ColumnLayout {
                width: parent.width
                spacing: 0
                TindrelText { visible: page.detail.newestTasks.length === 0; Layout.margins: 8; text: qsTr("No tasks"); color: TindrelStyle.secondaryText }
                Repeater {
                    model: page.detail.newestTasks
                    ColumnLayout {
                        required property var modelData
                        required property int index
                        Layout.fillWidth: true
                        spacing: 0
                        MacCompactTaskRow {
                            Layout.fillWidth: true
                            task: modelData
                            TapHandler { onTapped: page.openTask(modelData.id) }
                        }
                        Rectangle { visible: index < page.detail.newestTasks.length - 1; Layout.fillWidth: true; height: 1; color: TindrelStyle.quaternaryFill }
                    }
                }
            }
        }
        Item { implicitHeight: 28 }
    }

    component Summary: ColumnLayout {
        property string label
        property string value
        spacing: 2
        TindrelText { text: parent.label; color: TindrelStyle.secondaryText; font.pixelSize: TindrelStyle.calloutSize }
        TindrelText { text: parent.value; font.pixelSize: 20; font.weight: Font.DemiBold }
    }
    component Group: Rectangle {
        default property alias content: holder.data
        property string title
        Layout.fillWidth: true
        implicitHeight: holder.childrenRect.height + heading.height + 24
        radius: 8
        color: TindrelStyle.quaternaryFill
        TindrelText { id: heading; x: 12; y: 8; text: parent.title; font.weight: Font.DemiBold }
        Item {
            id: holder
            x: 12
            y: heading.y + heading.height + 8
            width: parent.width - 24
            height: childrenRect.height
        }
    }
}
