import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// Subject progress, this week's completion and the four insight tiles.
DashboardSection {
    id: section
    property var subjectProgress: []
    property var completion: ({})
    property var insights: []
    function tint(pair) { return pair ? (TindrelStyle.dark ? pair.dark : pair.light) : TindrelStyle.blue }

    title: qsTr("Learning Progress")
    panel.padding: 20

    ColumnLayout {
        width: section.width - 40
        spacing: 18

        GroupTitle { visible: section.subjectProgress.length > 0; text: qsTr("Subject Progress") }
        Repeater {
            model: section.subjectProgress
            delegate: ProgressSubjectRow {
                required property var modelData
                Layout.fillWidth: true
                title: modelData.title
                value: modelData.value
                tint: section.tint(modelData.tint)
            }
        }
        Rectangle {
            visible: section.subjectProgress.length > 0
            Layout.fillWidth: true
            implicitHeight: 1
            color: TindrelStyle.quaternaryFill
        }

        GroupTitle { text: qsTr("Task Completion") }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                TindrelText {
                    Layout.fillWidth: true
                    text: section.completion.title || ""
                    font.pixelSize: TindrelStyle.subheadlineSize
                    font.weight: Font.DemiBold
                }
                TindrelText {
                    text: section.completion.valueText || ""
                    font.pixelSize: TindrelStyle.captionSize
                    font.bold: true
                    color: section.tint(section.completion.tint)
                }
            }
            DashboardProgressBar {
                Layout.fillWidth: true
                value: section.completion.value || 0
                tint: section.tint(section.completion.tint)
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: TindrelStyle.quaternaryFill }

        // A positioner, not a grid layout: the tiles are made again whenever the insights change,
        // and a grid layout resized while the old tiles were going read the removed ones.
        Grid {
            id: tiles
            Layout.fillWidth: true
            columns: 2
            columnSpacing: 18
            rowSpacing: 18
            verticalItemAlignment: Grid.AlignVCenter
            Repeater {
                model: section.insights
                delegate: Rectangle {
                    id: tile
                    required property var modelData
                    readonly property color tileTint: section.tint(modelData.tint)
                    width: (tiles.width - tiles.columnSpacing) / 2
                    implicitHeight: Math.max(82, tileColumn.implicitHeight + 32)
                    radius: 16
                    color: Qt.rgba(tileTint.r, tileTint.g, tileTint.b, 0.16)
                    ColumnLayout {
                        id: tileColumn
                        x: 16
                        y: 16
                        width: tile.width - 32
                        spacing: 8
                        TindrelSymbol { name: tile.modelData.symbol; size: 15; color: tile.tileTint }
                        TindrelText {
                            Layout.fillWidth: true
                            text: tile.modelData.value
                            font.pixelSize: TindrelStyle.headlineSize
                            font.bold: true
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: TindrelStyle.headlineSize * 0.72
                            elide: Text.ElideRight
                        }
                        TindrelText {
                            Layout.fillWidth: true
                            text: tile.modelData.title
                            font.pixelSize: TindrelStyle.captionSize
                            font.weight: Font.DemiBold
                            color: TindrelStyle.secondaryText
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }

    component GroupTitle: TindrelText {
        text: ""
        font.pixelSize: TindrelStyle.captionSize
        font.bold: true
        color: TindrelStyle.secondaryText
        font.capitalization: Font.AllUppercase
    }
}
