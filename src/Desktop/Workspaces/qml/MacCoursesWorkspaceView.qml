import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Desktop.Workspaces
import Tindrel.ManageBac.Pages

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
                objectName: "sectionPicker"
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

        // A course from the school site opens its imported-course page, any other its own detail.
        readonly property bool openIsImported: page.openCourseID !== "" && lists.courses.length >= 0 && lists.isImported(page.openCourseID)
        Loader {
            Layout.fillWidth: true
            Layout.fillHeight: true
            active: page.section === "courses" && page.openCourseID !== "" && !parent.openIsImported
            visible: active
            sourceComponent: MacCourseDetailView {
                detail: lists.detail(page.openCourseID)
                context: TaskServices.context
                clock: TaskServices.clock
                onBack: page.openCourseID = ""
                onOpenTask: id => page.openTaskID = id
            }
        }
        Loader {
            objectName: "importedCourse"
            Layout.fillWidth: true
            Layout.fillHeight: true
            active: page.section === "courses" && parent.openIsImported
            visible: active
            sourceComponent: ManageBacCourseDetailView {
                courseID: page.openCourseID
                onBack: page.openCourseID = ""
                onOpenTask: id => page.openTaskID = id
            }
        }

        ScrollView {
            objectName: "timetable"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: page.section === "timetable"
            contentWidth: availableWidth
            ManageBacTimetableList {
                x: 24
                y: 24
                width: parent.width - 48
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
                                                 unifiedToolbar: true, focus: true })
                              : setSource("")
        onLoaded: {
            item.closed.connect(() => page.openTaskID = "")
        }
    }
}
