import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Profile
import Tindrel.ManageBac.Pages

// An imported course, read only: header, the task and unit tiles (each pushing its list onto the
// page's own stack), teachers, academic records and where the data comes from.
StackView {
    id: stack
    property string courseID
    /** The "Courses" button of the course's own page; a sheet that closes with "Done" has none. */
    property bool showsBack: true
    signal back()
    signal openTask(string taskId)
    readonly property var state: course
    ManageBacCourseDetailState { id: course; services: TaskServices; courseID: stack.courseID }
    readonly property color tint: course.curriculumTint.light !== undefined ? (TindrelStyle.dark ? course.curriculumTint.dark : course.curriculumTint.light) : TindrelStyle.blue

    initialItem: coursePage

    component Bar: RowLayout {
        id: bar
        property string backTitle
        property string title
        signal tapped()
        Layout.fillWidth: true
        ToolButton {
            objectName: "courseBack"
            flat: true
            contentItem: RowLayout {
                spacing: 4
                TindrelSymbol { name: "chevron.left"; size: 12; color: TindrelStyle.blue }
                TindrelText { text: bar.backTitle; color: TindrelStyle.blue }
            }
            onClicked: bar.tapped()
        }
        TindrelText { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; text: bar.title; font.bold: true }
        Item { implicitWidth: 80 }
    }

    Component {
        id: coursePage
        Item {
            TindrelBackground {}
            ScrollView {
                id: scroller
                anchors.fill: parent
                contentWidth: availableWidth
                ScrollBar.vertical.policy: ScrollBar.AlwaysOff
                ColumnLayout {
                    x: 20
                    y: 18
                    width: scroller.availableWidth - 40
                    spacing: 20
                    Bar { visible: stack.showsBack; backTitle: qsTr("Courses"); onTapped: stack.back() }
                    ColumnLayout {
                        spacing: 8
                        TindrelText { objectName: "courseTitle"; text: course.displayName; font.pixelSize: 26; font.bold: true; color: TindrelStyle.ink }
                        RowLayout {
                            spacing: 8
                            TindrelText { objectName: "courseBadge"; text: course.curriculumBadge; font.pixelSize: TindrelStyle.captionSize; font.bold: true; color: stack.tint }
                            TindrelText { objectName: "courseLevel"; visible: course.level !== ""; text: course.level; font.pixelSize: TindrelStyle.captionSize; font.bold: true; color: stack.tint }
                            TindrelText { text: qsTr("ManageBac"); font.pixelSize: TindrelStyle.captionSize; font.bold: true; color: stack.tint }
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        Tile { objectName: "tasksTile"; title: qsTr("Tasks"); value: String(course.taskCount); symbol: "checklist"; tileTint: TindrelStyle.blue; onOpen: stack.push(tasksPage) }
                        Tile { objectName: "unitsTile"; title: qsTr("Units"); value: String(course.unitCount); symbol: "square.stack.3d.up.fill"; tileTint: TindrelStyle.green; onOpen: stack.push(unitsPage) }
                    }
                    DashboardSection {
                        objectName: "teachersSection"
                        Layout.fillWidth: true
                        visible: course.teachers.length > 0
                        title: qsTr("Teachers")
                        ColumnLayout {
                            width: parent.width
                            spacing: 0
                            Repeater {
                                model: course.teachers
                                ColumnLayout {
                                    required property var modelData
                                    required property int index
                                    Layout.fillWidth: true
                                    spacing: 0
                                    RowLayout {
                                        Layout.fillWidth: true
                                        Layout.margins: 16
                                        spacing: 12
                                        TindrelSymbol { name: "person.crop.circle.fill"; size: 22; color: stack.tint }
                                        ColumnLayout {
                                            spacing: 2
                                            TindrelText { text: modelData.name; font.weight: Font.Medium; color: TindrelStyle.ink }
                                            TextEdit {
                                                visible: modelData.email !== ""
                                                text: modelData.email
                                                readOnly: true
                                                selectByMouse: true
                                                textFormat: TextEdit.PlainText
                                                color: TindrelStyle.secondaryText
                                                font.pixelSize: TindrelStyle.captionSize
                                            }
                                        }
                                        Item { Layout.fillWidth: true }
                                    }
                                    Rectangle {
                                        objectName: "teacherDivider"
                                        visible: index < course.teachers.length - 1
                                        Layout.fillWidth: true
                                        Layout.leftMargin: 48
                                        Layout.preferredHeight: 1
                                        color: TindrelStyle.quaternaryFill
                                    }
                                }
                            }
                        }
                    }
                    AcademicPlanningSection {
                        Layout.fillWidth: true
                        context: TaskServices.context
                        clock: TaskServices.clock
                        subject: course.canonicalSubject
                        courseID: course.courseID
                    }
                    DashboardSection {
                        Layout.fillWidth: true
                        title: qsTr("ManageBac Source")
                        ColumnLayout {
                            x: 16
                            width: parent.width - 32
                            height: implicitHeight + 32
                            spacing: 6
                            TindrelText { Layout.topMargin: 16; text: course.originalName; font.weight: Font.DemiBold; color: TindrelStyle.ink }
                            TindrelText {
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                text: qsTr("This course is read from ManageBac and stored only in Tindrel on this device.")
                                font.pixelSize: TindrelStyle.captionSize
                                color: TindrelStyle.secondaryText
                            }
                        }
                    }
                    Item { implicitHeight: 14 }
                }
            }
        }
    }

    component Tile: GlassPanel {
        id: tile
        property string title
        property string value
        property string symbol
        property color tileTint
        signal open()
        // The two tiles share the row evenly whatever their texts.
        Layout.fillWidth: true
        Layout.preferredWidth: 100
        padding: 16
        cornerRadius: 28
        interactive: true
        implicitHeight: tileColumn.implicitHeight + 32
        ColumnLayout {
            id: tileColumn
            width: tile.width - 32
            spacing: 18
            TindrelSymbol { name: tile.symbol; size: 20; color: tile.tileTint }
            RowLayout {
                Layout.fillWidth: true
                TindrelText { text: tile.title; font.pixelSize: TindrelStyle.headlineSize; font.bold: true; color: TindrelStyle.ink }
                Item { Layout.fillWidth: true }
                TindrelText { objectName: tile.objectName + "Value"; text: tile.value; font.pixelSize: 22; font.bold: true; color: tile.tileTint }
            }
        }
        TapHandler { onTapped: tile.open() }
    }

    Component {
        id: tasksPage
        Item {
            objectName: "courseTasksPage"
            TindrelBackground {}
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 20
                spacing: 12
                Bar { backTitle: course.displayName; title: qsTr("Tasks"); onTapped: stack.pop() }
                ListView {
                    id: taskList
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    model: course.tasks
                    delegate: ItemDelegate {
                        required property var modelData
                        objectName: "courseTaskRow_" + modelData.title
                        width: taskList.width
                        onClicked: stack.openTask(modelData.id)
                        background: Rectangle { color: parent.hovered ? TindrelStyle.quaternaryFill : "transparent"; radius: 6 }
                        contentItem: ColumnLayout {
                            spacing: 4
                            TindrelText { text: modelData.title; font.bold: true }
                            TindrelText { text: modelData.type; font.pixelSize: TindrelStyle.captionSize; color: TindrelStyle.secondaryText }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: unitsPage
        Item {
            objectName: "courseUnitsPage"
            TindrelBackground {}
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 20
                spacing: 12
                Bar { backTitle: course.displayName; title: qsTr("Units"); onTapped: stack.pop() }
                ListView {
                    id: unitList
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    spacing: 6
                    model: course.units
                    delegate: ColumnLayout {
                        required property var modelData
                        width: unitList.width
                        spacing: 8
                        TindrelText { Layout.topMargin: 4; text: modelData.title; font.bold: true }
                        RowLayout {
                            Layout.fillWidth: true
                            TindrelText { text: modelData.source; font.pixelSize: TindrelStyle.captionSize; color: TindrelStyle.secondaryText }
                            Item { Layout.fillWidth: true }
                            TindrelText { objectName: "unitPercent"; text: modelData.percent; font.pixelSize: TindrelStyle.captionSize; font.bold: true; color: stack.tint }
                        }
                        ProgressBar {
                            id: unitBar
                            Layout.fillWidth: true
                            Layout.bottomMargin: 4
                            from: 0
                            to: 1
                            value: modelData.progress
                            background: Rectangle { implicitHeight: 5; radius: 2.5; color: TindrelStyle.quaternaryFill }
                            contentItem: Item {
                                implicitHeight: 5
                                Rectangle { width: unitBar.visualPosition * parent.width; height: parent.height; radius: 2.5; color: stack.tint }
                            }
                        }
                    }
                    ColumnLayout {
                        objectName: "noUnits"
                        anchors.centerIn: parent
                        visible: unitList.count === 0
                        spacing: 8
                        TindrelSymbol { Layout.alignment: Qt.AlignHCenter; name: "square.stack.3d.up"; size: 40; color: TindrelStyle.secondaryText }
                        TindrelText { Layout.alignment: Qt.AlignHCenter; text: qsTr("No Units Found"); font.pixelSize: 20; font.weight: Font.DemiBold }
                        TindrelText { Layout.alignment: Qt.AlignHCenter; text: qsTr("Sync again after your school publishes units in ManageBac."); color: TindrelStyle.secondaryText }
                    }
                }
            }
        }
    }
}
