import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.WritingProcess

// The filter, the inclusion counts and bulk changes, and the two exports: three groups that share
// one line where the window is wide and wrap onto further lines where it is not.
Flow {
    id: bar
    required property WritingProcessPageState pageState
    signal deleteExcludedRequested()
    signal storyboardRequested()
    signal videoRequested()

    spacing: 8
    // Laid out at once, so the page knows the bar's height before the grid below makes its cards.
    onWidthChanged: forceLayout()

    // Compact buttons: the whole bar fits on one line beside the sidebar at wide window sizes.
    component BarButton: Button {
        leftPadding: 8
        rightPadding: 8
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        font.pixelSize: TindrelStyle.captionSize + 1
    }

    RowLayout {
        spacing: 8
        WritingSegmented {
            objectName: "filterPicker"
            Layout.preferredWidth: 210
            readonly property var values: ["all", "selected", "excluded"]
            labels: [qsTr("All"), qsTr("Selected"), qsTr("Excluded")]
            currentIndex: values.indexOf(bar.pageState.filter)
            onActivated: index => bar.pageState.filter = values[index]
        }
        TindrelText {
            objectName: "selectionCount"
            Layout.minimumWidth: 0
            elide: Text.ElideRight
            text: qsTr("Selected %1 / %2").arg(bar.pageState.selectedCount).arg(bar.pageState.totalCount)
            font.pixelSize: TindrelStyle.captionSize
            font.weight: Font.Medium
            color: TindrelStyle.secondaryText
        }
    }
    RowLayout {
        spacing: 4
        BarButton {
            objectName: "selectAllButton"
            flat: true
            text: qsTr("Select All")
            enabled: bar.pageState.selectedCount !== bar.pageState.totalCount
            onClicked: bar.pageState.selectAll()
        }
        BarButton {
            objectName: "deselectButton"
            flat: true
            text: qsTr("Deselect")
            enabled: bar.pageState.selectedCount !== 0
            onClicked: bar.pageState.deselectAll()
        }
        BarButton {
            objectName: "invertButton"
            flat: true
            text: qsTr("Invert")
            enabled: bar.pageState.totalCount !== 0
            onClicked: bar.pageState.invertSelection()
        }
        BarButton {
            objectName: "deleteExcludedButton"
            flat: true
            visible: bar.pageState.excludedCount >= 1
            text: qsTr("Delete Excluded (%1)").arg(bar.pageState.excludedCount)
            palette.buttonText: TindrelStyle.pair("#ff3b30", "#ff453a")
            onClicked: bar.deleteExcludedRequested()
        }
    }
    RowLayout {
        spacing: 8
        BarButton {
            objectName: "storyboardButton"
            text: qsTr("Generate Storyboard")
            icon.source: Symbols.url("rectangle.grid.3x2")
            enabled: bar.pageState.selectedCount !== 0
            onClicked: {
                bar.pageState.prepareStoryboard()
                bar.storyboardRequested()
            }
        }
        BarButton {
            objectName: "videoButton"
            highlighted: true
            text: qsTr("Generate H.265 Video")
            icon.source: Symbols.url("film")
            enabled: bar.pageState.selectedCount !== 0
            onClicked: bar.videoRequested()
        }
    }
}
