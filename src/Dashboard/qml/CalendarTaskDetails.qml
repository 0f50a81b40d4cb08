import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Tasks.Detail

// The essentials of a task beside its calendar row: type, title and subject, its dates, the
// description, the teacher's instructions of a school task, the exam scope and the student's
// notes; and the way on to the full task when the caller offers one.
ColumnLayout {
    id: root
    property var task: ({})
    property bool canOpen: false
    signal close()
    signal openTask()
    readonly property color typeTint: task.tint ? (TindrelStyle.dark ? task.tint.dark : task.tint.light) : TindrelStyle.blue
    readonly property alias scrollHeight: scroller.height

    objectName: "calendarTaskDetails"
    width: 390
    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.margins: 16
        spacing: 12
        TindrelSymbol {
            Layout.alignment: Qt.AlignTop
            name: root.task.symbol || "doc.richtext.fill"
            size: TindrelStyle.title3Size + 2
            color: root.typeTint
        }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 4
                TindrelText {
                    Layout.fillWidth: true
                    text: root.task.title || ""
                    font.pixelSize: TindrelStyle.title3Size
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.Heading
                }
                TindrelText {
                    Layout.fillWidth: true
                    text: root.task.subject || ""
                    font.pixelSize: TindrelStyle.subheadlineSize
                    color: TindrelStyle.secondaryText
                }
            }
            ToolButton {
                Layout.alignment: Qt.AlignTop
                Layout.leftMargin: 8
                implicitWidth: 24
                implicitHeight: 24
                Accessible.name: root.task.closeText || ""
                ToolTip.visible: hovered
                ToolTip.text: root.task.closeText || ""
                onClicked: root.close()
                contentItem: TindrelSymbol { name: "xmark"; size: 12; color: TindrelStyle.secondaryText }
                background: Rectangle { radius: 12; color: TindrelStyle.quaternaryFill }
            }
        }

        Divider {}

        Flickable {
            id: scroller
            Layout.fillWidth: true
            // Grows with its content up to 330 points, then scrolls; 220 until the content is measured.
            Layout.preferredHeight: Math.min(330, sections.height > 0 ? sections.height : 220)
            contentHeight: sections.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: scroller.contentHeight > scroller.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }

            Item {
                id: sections
                width: scroller.width
                height: column.implicitHeight + 32
            ColumnLayout {
                id: column
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 14

                DateRow {
                    visible: (root.task.deadlineText || "") !== ""
                    caption: qsTr("Deadline")
                    value: root.task.deadlineText || ""
                }
                DateRow {
                    visible: (root.task.plannedText || "") !== ""
                    caption: root.task.plannedCaption || ""
                    value: root.task.plannedText || ""
                }
                Divider { visible: (root.task.description || "") !== "" }
                Heading { visible: (root.task.description || "") !== ""; text: qsTr("Task Description") }
                Body { visible: (root.task.description || "") !== ""; text: root.task.description || "" }

                Divider { visible: root.task.isManageBac === true }
                TaskTeacherInstructions {
                    objectName: "calendarTeacherInstructions"
                    Layout.fillWidth: true
                    taskID: root.task.id || ""
                    textSize: TindrelStyle.subheadlineSize
                }

                Heading { visible: (root.task.examScope || "") !== ""; text: root.task.examScopeTitle || "" }
                Body { visible: (root.task.examScope || "") !== ""; text: root.task.examScope || "" }
                Heading { visible: (root.task.notes || "") !== ""; text: root.task.notesTitle || "" }
                Body { visible: (root.task.notes || "") !== ""; text: root.task.notes || "" }
            }
        }
    }

    Divider { visible: root.canOpen }
    RowLayout {
        visible: root.canOpen
        Layout.fillWidth: true
        Layout.margins: 12
        Item { Layout.fillWidth: true }
        AbstractButton {
            implicitWidth: openRow.implicitWidth
            implicitHeight: openRow.implicitHeight + 4
            Accessible.name: root.task.openTitle || ""
            onClicked: root.openTask()
            background: Item {}
            contentItem: RowLayout {
                id: openRow
                spacing: 6
                TindrelText { text: root.task.openTitle || ""; font.weight: Font.DemiBold; color: TindrelStyle.blue }
                TindrelSymbol { name: "arrow.right"; size: 11; color: TindrelStyle.blue }
            }
        }
    }

    component Divider: Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: TindrelStyle.quaternaryFill
    }
    component Heading: TindrelText {
        Layout.fillWidth: true
        font.pixelSize: TindrelStyle.subheadlineSize
        font.weight: Font.DemiBold
        Accessible.role: Accessible.Heading
    }
    component Body: TindrelText {
        Layout.fillWidth: true
        font.pixelSize: TindrelStyle.subheadlineSize
        wrapMode: Text.Wrap
    }
    component DateRow: RowLayout {
        property string caption
        property string value
        Layout.fillWidth: true
        spacing: 8
        TindrelSymbol { Layout.alignment: Qt.AlignTop; name: "clock"; size: 13; color: TindrelStyle.secondaryText }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            TindrelText {
                text: parent.parent.caption
                font.pixelSize: TindrelStyle.captionSize
                color: TindrelStyle.secondaryText
            }
            TindrelText {
                text: parent.parent.value
                font.pixelSize: TindrelStyle.calloutSize
            }
        }
    }
}
