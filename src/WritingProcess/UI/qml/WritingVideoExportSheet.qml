import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.WritingProcess

// The included frames as an H.265 time-lapse: options, the save location, progress and the result.
Item {
    id: sheet
    signal done()
    readonly property alias exportState: exportState

    WritingVideoExportState {
        id: exportState
        recorder: WritingProcessRecorder
        revealer: WritingFileRevealer
    }

    TindrelFileDialog {
        id: saveDialog
        fileMode: TindrelFileDialog.SaveFile
        nameFilters: [qsTr("MPEG-4 video (*.mp4)")]
        currentFolder: exportState.defaultFolder
        selectedFile: currentFolder + "/" + encodeURIComponent(exportState.proposedFileName)
        onAccepted: exportState.exportTo(selectedFile.toString())
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 14

        TindrelText {
            text: qsTr("Export H.265 Writing Video")
            font.pixelSize: TindrelStyle.title3Size
            font.bold: true
            color: TindrelStyle.primaryText
        }
        TindrelText {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: qsTr("Using HEVC (H.265) keeps file size compact while preserving crisp, readable text across %1 selected screenshots.").arg(exportState.selectedCount)
            font.pixelSize: TindrelStyle.calloutSize
            color: TindrelStyle.secondaryText
        }
        GridLayout {
            columns: 2
            columnSpacing: 12
            rowSpacing: 10
            TindrelText { text: qsTr("Duration per frame"); color: TindrelStyle.primaryText }
            ComboBox {
                objectName: "secondsPerFrame"
                Layout.fillWidth: true
                model: exportState.secondsPerFrameChoices
                textRole: "label"
                currentIndex: exportState.secondsPerFrameChoices.findIndex(c => c.value === exportState.secondsPerFrame)
                onActivated: index => exportState.secondsPerFrame = exportState.secondsPerFrameChoices[index].value
            }
            TindrelText { text: qsTr("Resolution"); color: TindrelStyle.primaryText }
            ComboBox {
                Layout.fillWidth: true
                model: exportState.resolutionChoices
                currentIndex: exportState.resolutionIndex
                onActivated: index => exportState.resolutionIndex = index
            }
        }
        CheckBox {
            text: qsTr("Show timestamp & frame index watermark")
            checked: exportState.showWatermark
            onToggled: exportState.showWatermark = checked
        }
        TindrelText {
            objectName: "videoEstimate"
            text: qsTr("Estimated duration: %1 seconds").arg(exportState.estimate)
            font.pixelSize: TindrelStyle.captionSize
            color: TindrelStyle.secondaryText
        }
        ColumnLayout {
            visible: exportState.isExporting
            Layout.fillWidth: true
            spacing: 6
            ProgressBar { Layout.fillWidth: true; from: 0; to: 1; value: exportState.progress }
            TindrelText {
                text: qsTr("Encoding H.265 video… %1%").arg(exportState.progressPercent)
                font.pixelSize: TindrelStyle.captionSize
                color: TindrelStyle.primaryText
            }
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
            title: qsTr("H.265 Video Exported")
            detail: exportState.resultDetail
            openLabel: qsTr("Open Video")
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
                objectName: "videoExportButton"
                text: qsTr("Choose Save Location & Export").replace("&", "&&")
                highlighted: true
                enabled: !exportState.isExporting && exportState.selectedCount > 0
                onClicked: saveDialog.open()
            }
        }
    }
}
