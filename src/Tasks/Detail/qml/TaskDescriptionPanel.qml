import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Tasks.Detail

// The description, Markdown copy and export of the whole task and, for a school-site task, its
// teacher instructions.
GlassPanel {
    id: panel
    property alias taskID: description.taskID
    property alias services: description.services
    readonly property alias panelState: description

    implicitHeight: content.implicitHeight + 40

    TaskDescriptionPanelState { id: description; services: TaskServices }

    ColumnLayout {
        id: content
        width: parent.width
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            TindrelSymbol { name: "text.alignleft"; size: 15; color: TindrelStyle.ink }
            TindrelText {
                text: description.heading
                font.pixelSize: TindrelStyle.headlineSize + 1
                font.weight: Font.Bold
                Accessible.role: Accessible.Heading
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
            TaskDetailToolButton {
                objectName: "copyMarkdownButton"
                text: description.copyTitle
                symbol: description.copySymbol
                textSize: TindrelStyle.captionSize + 1
                ToolTip.visible: hovered
                ToolTip.text: description.copyHelp
                onClicked: description.copyMarkdown()
            }
            TaskDetailToolButton {
                text: description.exportTitle
                symbol: "square.and.arrow.up"
                textSize: TindrelStyle.captionSize + 1
                ToolTip.visible: hovered
                ToolTip.text: description.exportHelp
                onClicked: {
                    saveDialog.selectedFile = description.suggestedFileName
                    saveDialog.open()
                }
            }
        }
        TindrelText {
            objectName: "descriptionText"
            visible: description.hasDescription
            Layout.fillWidth: true
            text: description.descriptionText
            wrapMode: Text.Wrap
            font.pixelSize: TindrelStyle.subheadlineSize + 1
        }
        TindrelText {
            visible: description.showsPlaceholder
            text: qsTr("No task description.")
            font.pixelSize: TindrelStyle.subheadlineSize + 1
            color: TindrelStyle.secondaryText
        }
        Rectangle {
            visible: description.showsInstructions && description.hasDescription
            Layout.fillWidth: true
            implicitHeight: 1
            color: TindrelStyle.quaternaryFill
        }
        TaskTeacherInstructions {
            objectName: "teacherInstructionsSection"
            Layout.fillWidth: true
            taskID: description.taskID
            services: description.services
        }
    }

    TindrelFileDialog {
        id: saveDialog
        fileMode: TindrelFileDialog.SaveFile
        nameFilters: [qsTr("Markdown files (*.md)")]
        defaultSuffix: "md"
        onAccepted: description.exportMarkdown(selectedFile)
    }
    TindrelAlertDialog {
        title: description.exportFailedTitle
        message: description.exportError
        visible: description.exportError.length > 0
        onClosed: description.clearExportError()
    }
}
