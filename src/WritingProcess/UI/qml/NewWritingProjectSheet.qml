import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// A new project's title, the optional task it documents and the capture interval.
Item {
    id: sheet
    property var tasks: []
    signal create(string title, string taskId, int intervalSeconds)
    signal done()

    readonly property var intervalChoices: [
        { seconds: 30, label: qsTr("Every 30 seconds") },
        { seconds: 60, label: qsTr("Every 1 minute (Recommended)") },
        { seconds: 120, label: qsTr("Every 2 minutes") },
        { seconds: 300, label: qsTr("Every 5 minutes") }
    ]
    readonly property var taskChoices: [{ id: "", label: qsTr("None") }].concat(tasks)

    function submit() {
        sheet.create(titleField.text, sheet.taskChoices[taskPicker.currentIndex].id,
                     sheet.intervalChoices[intervalPicker.currentIndex].seconds)
        sheet.done()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 14
        TindrelText {
            text: qsTr("New Writing Project")
            font.pixelSize: TindrelStyle.title3Size
            font.bold: true
            color: TindrelStyle.primaryText
        }
        TextField {
            id: titleField
            objectName: "newProjectTitle"
            Layout.fillWidth: true
            placeholderText: qsTr("Project Title (e.g. IB Extended Essay — Physics)")
            focus: true
            // Return in the title creates, as the highlighted button does.
            onAccepted: sheet.submit()
        }
        RowLayout {
            spacing: 8
            TindrelText { text: qsTr("Link to Task (Optional)"); color: TindrelStyle.primaryText }
            ComboBox {
                id: taskPicker
                objectName: "newProjectTask"
                Layout.fillWidth: true
                model: sheet.taskChoices
                textRole: "label"
            }
        }
        RowLayout {
            spacing: 8
            TindrelText { text: qsTr("Capture Interval"); color: TindrelStyle.primaryText }
            ComboBox {
                id: intervalPicker
                objectName: "newProjectInterval"
                Layout.fillWidth: true
                model: sheet.intervalChoices
                textRole: "label"
                currentIndex: 1
            }
        }
        Item { Layout.fillHeight: true }
        RowLayout {
            Item { Layout.fillWidth: true }
            Button { text: qsTr("Cancel"); onClicked: sheet.done() }
            Button {
                objectName: "createProjectButton"
                text: qsTr("Create")
                highlighted: true
                onClicked: sheet.submit()
            }
        }
    }
}
