import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Intelligence
import Tindrel.Intelligence.Settings

// One task's priority: the picker, and whether the advisor keeps it (with its reasoning) or the
// student does, with the way back to automatic. Disabled for a finished, archived or deleted task.
ColumnLayout {
    id: control
    property string taskID
    property var services: null
    readonly property IntelligencePriorityModel model: priorityModel
    property bool showsAssessment: false
    readonly property color tint: TindrelStyle.pair(priorityModel.tintLight, priorityModel.tintDark)
    spacing: 0
    enabled: priorityModel.canEdit

    component Value: RowLayout {
        id: valueRow
        property alias label: key.text
        property alias value: shown.text
        property bool strong: false
        Layout.fillWidth: true
        TindrelText { id: key; font.bold: valueRow.strong; Layout.fillWidth: true }
        TindrelText { id: shown; font.bold: valueRow.strong; color: TindrelStyle.secondaryText }
    }

    IntelligencePriorityModel {
        id: priorityModel
        services: control.services
        taskID: control.taskID
    }

    RowLayout {
        spacing: 14
        Layout.fillWidth: true
        Layout.topMargin: 12
        Layout.bottomMargin: 12
        Rectangle {
            implicitWidth: 36
            implicitHeight: 36
            radius: 12
            color: Qt.rgba(control.tint.r, control.tint.g, control.tint.b, 0.12)
            TindrelSymbol { anchors.centerIn: parent; name: "flag.fill"; color: control.tint; size: 15 }
        }
        TindrelText { text: qsTr("Priority"); font.pixelSize: TindrelStyle.subheadlineSize; font.weight: Font.DemiBold }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 12 }
        ComboBox {
            objectName: "priorityPicker"
            Accessible.name: qsTr("Priority")
            model: [qsTr("Low"), qsTr("Medium"), qsTr("High")]
            currentIndex: priorityModel.priority
            onActivated: index => priorityModel.setManualPriority(index)
        }
    }

    ColumnLayout {
        objectName: "assessmentGroup"
        visible: priorityModel.presentation === "automatic"
        Layout.fillWidth: true
        Layout.leftMargin: 50
        Layout.bottomMargin: 12
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            Button {
                objectName: "assessmentToggle"
                flat: true
                text: (control.showsAssessment ? "▾ " : "▸ ") + qsTr("AI & Local Assessment")
                onClicked: control.showsAssessment = !control.showsAssessment
                // Drawn as plain text: a button's own label reads "&" as a shortcut mark and underlines the next letter.
                contentItem: TindrelText {
                    objectName: "assessmentToggleText"
                    text: parent.text
                    color: TindrelStyle.blue
                    verticalAlignment: Text.AlignVCenter
                }
            }
            Item { Layout.fillWidth: true }
            BusyIndicator {
                objectName: "assessingBadge"
                visible: priorityModel.assessing
                running: visible
                Layout.preferredWidth: 14
                Layout.preferredHeight: 14
                Accessible.name: qsTr("Assessing priority…")
            }
        }
        ColumnLayout {
            objectName: "assessmentDetails"
            visible: control.showsAssessment
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 6
            Value { label: qsTr("Calculated Priority"); value: priorityModel.assessment.calculated ?? ""; strong: true }
            Value { label: qsTr("Local Rules"); value: priorityModel.assessment.local ?? "" }
            TindrelText {
                visible: (priorityModel.assessment.reasons ?? "") !== ""
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: priorityModel.assessment.reasons ?? ""
                font.pixelSize: TindrelStyle.calloutSize
                color: TindrelStyle.secondaryText
            }
            Value { label: qsTr("AI Assessment"); value: priorityModel.assessment.model ?? "" }
            TextEdit {
                visible: (priorityModel.assessment.evidence ?? "") !== ""
                Layout.fillWidth: true
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                text: priorityModel.assessment.evidence ?? ""
                font.pixelSize: TindrelStyle.calloutSize
                color: TindrelStyle.secondaryText
            }
            Button {
                objectName: "useManual"
                text: qsTr("Use Manual Priority")
                onClicked: priorityModel.useManual()
            }
        }
    }

    Button {
        objectName: "useAutomatic"
        visible: priorityModel.presentation === "manualInAutomatic"
        Layout.leftMargin: 50
        Layout.bottomMargin: 12
        text: "✦ " + qsTr("Use Automatic Priority")
        onClicked: priorityModel.useAutomatic()
    }

    IntelligenceFeedback {
        objectName: "priorityMessage"
        visible: priorityModel.message !== ""
        Layout.fillWidth: true
        Layout.leftMargin: 50
        Layout.bottomMargin: 12
        message: priorityModel.message
        isError: true
    }
}
