import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.WritingProcess

// The included frames as an A4 storyboard: format, grid and language, the save location, progress
// and the result.
Item {
    id: sheet
    signal done()
    readonly property alias exportState: exportState

    WritingStoryboardExportState {
        id: exportState
        recorder: WritingProcessRecorder
        revealer: WritingFileRevealer
    }

    TindrelFileDialog {
        id: saveDialog
        fileMode: TindrelFileDialog.SaveFile
        nameFilters: [exportState.nameFilter]
        currentFolder: exportState.defaultFolder
        selectedFile: currentFolder + "/" + encodeURIComponent(exportState.proposedFileName)
        onAccepted: exportState.exportTo(selectedFile.toString())
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 14

        TindrelText {
            text: qsTr("Generate Writing Storyboard")
            font.pixelSize: TindrelStyle.title3Size
            font.bold: true
            color: TindrelStyle.primaryText
        }
        GridLayout {
            columns: 2
            columnSpacing: 12
            rowSpacing: 10
            TindrelText { text: qsTr("Output Format"); color: TindrelStyle.primaryText }
            WritingSegmented {
                objectName: "storyboardFormat"
                labels: exportState.formatChoices
                currentIndex: exportState.formatIndex
                onActivated: index => exportState.formatIndex = index
            }
            TindrelText { text: qsTr("Grid Layout"); color: TindrelStyle.primaryText }
            WritingSegmented {
                objectName: "storyboardLayout"
                labels: exportState.layoutChoices
                currentIndex: exportState.layoutIndex
                onActivated: index => exportState.layoutIndex = index
            }
            TindrelText { text: qsTr("Export Language"); color: TindrelStyle.primaryText }
            WritingSegmented {
                labels: exportState.languageChoices
                currentIndex: exportState.languageIndex
                onActivated: index => exportState.languageIndex = index
            }
        }
        TindrelText {
            objectName: "storyboardDescription"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: qsTr("%1 selected screenshots across %2 portrait A4 page(s) with project header, input activity stats, timestamps, and notes.").arg(exportState.selectedCount).arg(exportState.pageCount)
            font.pixelSize: TindrelStyle.captionSize
            color: TindrelStyle.secondaryText
        }
        TindrelText {
            objectName: "storyboardSelectionNote"
            Layout.fillWidth: true
            visible: exportState.selectedCount < exportState.totalCapturedCount
            wrapMode: Text.Wrap
            text: qsTr("Note: Selected %1 of %2 captured frames. Unselected and deleted timestamps will be clearly listed in the Storyboard audit section.").arg(exportState.selectedCount).arg(exportState.totalCapturedCount)
            font.pixelSize: TindrelStyle.captionSize
            color: TindrelStyle.pair("#c46a00", "#ff9f0a")
        }
        ProgressBar {
            Layout.fillWidth: true
            visible: exportState.isExporting
            from: 0
            to: 1
            value: exportState.progress
        }
        TindrelText {
            objectName: "exportError"
            Layout.fillWidth: true
            visible: text.length > 0
            wrapMode: Text.Wrap
            text: exportState.errorMessage
            font.pixelSize: TindrelStyle.captionSize
            color: TindrelStyle.pair("#ff3b30", "#ff453a")
        }
        WritingExportResultBox {
            Layout.fillWidth: true
            visible: exportState.hasResult
            title: qsTr("Storyboard Ready")
            detail: exportState.resultDetail
            openLabel: qsTr("Open Storyboard")
            failure: exportState.openFailure
            failurePath: exportState.openFailurePath
            onReveal: exportState.revealResult()
            onOpenFile: exportState.openResult()
        }
        Item { Layout.fillHeight: true }
        RowLayout {
            Item { Layout.fillWidth: true }
            Button { text: qsTr("Close"); enabled: !exportState.isExporting; onClicked: sheet.done() }
            Button {
                objectName: "storyboardExportButton"
                text: qsTr("Choose Save Location & Generate").replace("&", "&&")
                highlighted: true
                enabled: !exportState.isExporting && exportState.selectedCount > 0
                onClicked: saveDialog.open()
            }
        }
    }
}
