import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Desktop.Workspaces

// The Courses page: the stored courses that are not archived, each opening its detail, and the
// timetable; the section picker stays above both.
Rectangle {
    id: page
    property var store
    property string section: "courses"
    property string openCourseID
    property string openTaskID
    color: TindrelStyle.windowBackground

    MacCoursesWorkspace { id: lists; services: TaskServices }
    readonly property var workspace: lists

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 14
            MacModePicker {
                title: qsTr("Courses")
                values: ["courses", "timetable"]
                label: v => v === "courses" ? qsTr("Courses") : qsTr("Timetable")
                symbol: v => "books.vertical"
                showsLabels: true
                selection: page.section
                onActivated: value => { page.section = value; page.openCourseID = "" }
            }
            Item { Layout.fillWidth: true }
            MacWorkspaceButton {
                objectName: "manageBacButton"
                text: "ManageBac"
                symbol: "arrow.triangle.2.circlepath"
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Connect or sync ManageBac")
                onClicked: schoolSheet.open()
            }
        }

        ListView {
            id: courseList
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: page.section === "courses" && page.openCourseID === ""
            clip: true
            model: lists.courses
            delegate: ItemDelegate {
                required property var modelData
                width: courseList.width
                onClicked: page.openCourseID = modelData.id
                background: Rectangle { color: parent.hovered ? TindrelStyle.quaternaryFill : "transparent" }
                contentItem: RowLayout {
                    spacing: 12
                    TindrelSymbol { Layout.preferredWidth: 28; name: "book"; size: TindrelStyle.title3Size; color: TindrelStyle.secondaryText }
                    ColumnLayout {
                        Layout.topMargin: 5
                        Layout.bottomMargin: 5
                        spacing: 3
                        TindrelText { text: modelData.displayName; font.weight: Font.DemiBold }
                        TindrelText {
                            visible: modelData.secondLine !== ""
                            text: modelData.secondLine
                            color: TindrelStyle.secondaryText
                            font.pixelSize: TindrelStyle.captionSize
                            maximumLineCount: modelData.teachersLine ? 1 : 100
                            elide: modelData.teachersLine ? Text.ElideRight : Text.ElideNone
                        }
                    }
                    Item { Layout.fillWidth: true }
                }
            }
            ColumnLayout {
                anchors.centerIn: parent
                visible: courseList.count === 0
                spacing: 8
                TindrelSymbol { Layout.alignment: Qt.AlignHCenter; name: "book.closed"; size: 40; color: TindrelStyle.secondaryText }
                TindrelText { Layout.alignment: Qt.AlignHCenter; text: qsTr("No Imported Courses"); font.pixelSize: 20; font.weight: Font.DemiBold }
                TindrelText { Layout.alignment: Qt.AlignHCenter; text: qsTr("Connect ManageBac and sync to read your student courses."); color: TindrelStyle.secondaryText }
            }
        }

        Loader {
            Layout.fillWidth: true
            Layout.fillHeight: true
            active: page.section === "courses" && page.openCourseID !== ""
            visible: active
            sourceComponent: MacCourseDetailView {
                detail: lists.detail(page.openCourseID)
                context: TaskServices.context
                clock: TaskServices.clock
                onBack: page.openCourseID = ""
                onOpenTask: id => page.openTaskID = id
            }
        }

        // The school lists' own timetable view comes with the school pages; until then a plain list by day.
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: page.section === "timetable"
            contentWidth: availableWidth
            ColumnLayout {
                x: 24
                y: 24
                width: parent.width - 48
                spacing: 6
                TindrelText { visible: lists.lessons.length === 0; text: qsTr("No lessons yet"); color: TindrelStyle.secondaryText }
                Repeater {
                    model: lists.lessons
                    ColumnLayout {
                        required property var modelData
                        required property int index
                        Layout.fillWidth: true
                        TindrelText {
                            visible: index === 0 || lists.lessons[index - 1].day !== modelData.day
                            Layout.topMargin: index === 0 ? 0 : 12
                            text: modelData.day
                            font.weight: Font.DemiBold
                        }
                        RowLayout {
                            spacing: 12
                            TindrelText { Layout.preferredWidth: 110; text: modelData.time; color: TindrelStyle.secondaryText }
                            TindrelText { Layout.fillWidth: true; text: modelData.title }
                            TindrelText { text: modelData.location; color: TindrelStyle.secondaryText }
                        }
                    }
                }
            }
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

    // A task of the course opens over the course; "Back" returns to it.
    Loader {
        anchors.fill: parent
        readonly property bool shown: page.openTaskID !== ""
        visible: shown
        z: 3
        onShownChanged: shown ? setSource("qrc:/Tindrel/Tasks/Detail/qml/TaskDetailView.qml", { taskID: Qt.binding(() => page.openTaskID), store: page.store ?? null,
                                                 unifiedToolbar: true, opensCourses: true, focus: true })
                              : setSource("")
        onLoaded: {
            item.closed.connect(() => page.openTaskID = "")
            item.courseRequested.connect(id => { page.openTaskID = ""; page.openCourseID = id })
        }
    }
}
