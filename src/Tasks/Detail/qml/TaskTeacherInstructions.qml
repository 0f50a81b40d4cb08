import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Tasks.Detail

// A school task's teacher instructions as last stored, and reading them again from the site.
ColumnLayout {
    id: section
    property alias taskID: instructions.taskID
    property alias services: instructions.services
    readonly property alias sectionState: instructions
    property real textSize: TindrelStyle.subheadlineSize + 1

    visible: instructions.shown
    spacing: 9

    TaskTeacherInstructionsState { id: instructions; services: TaskServices }

    RowLayout {
        spacing: 6
        TindrelSymbol { name: "building.columns"; size: 13; color: TindrelStyle.ink }
        TindrelText {
            text: qsTr("Teacher Instructions")
            font.pixelSize: section.textSize
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
        }
    }
    TindrelText {
        objectName: "teacherInstructions"
        Layout.fillWidth: true
        visible: text.length > 0
        text: instructions.instructions.length > 0 ? instructions.instructions : instructions.statusText
        wrapMode: Text.Wrap
        font.pixelSize: section.textSize
        color: instructions.instructions.length > 0 ? TindrelStyle.ink : TindrelStyle.secondaryText
    }
    TindrelText {
        objectName: "teacherInstructionsMessage"
        Layout.fillWidth: true
        visible: instructions.message.length > 0
        text: instructions.message
        wrapMode: Text.Wrap
        font.pixelSize: TindrelStyle.calloutSize
        color: TindrelStyle.secondaryText
    }
    RowLayout {
        visible: instructions.reading
        spacing: 6
        BusyIndicator { running: instructions.reading; implicitWidth: 16; implicitHeight: 16 }
        TindrelText { text: instructions.readTitle; font.pixelSize: TindrelStyle.calloutSize; color: TindrelStyle.secondaryText }
    }
    TaskDetailToolButton {
        objectName: "task.readTeacherInstructions"
        visible: instructions.canRead
        text: instructions.readTitle
        symbol: instructions.readSymbol
        tint: TindrelStyle.blue
        textSize: TindrelStyle.calloutSize
        onClicked: instructions.read()
    }
}
