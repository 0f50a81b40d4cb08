import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Tindrel.Components

// Grade entries as bar columns (mode "bars") or as a trend chart with a subject legend (any
// other mode); only entries with a comparable numeric score are drawn.
Item {
    id: root
    property var entries: []
    property string mode: "bars"
    readonly property alias model: gradeModel

    implicitWidth: 480
    implicitHeight: gradeModel.empty ? emptyText.implicitHeight
                  : gradeModel.showsBars ? 220 : chart.height + 12 + legend.height

    GradeVisualizationModel {
        id: gradeModel
        entries: root.entries
        mode: root.mode
        dark: TindrelStyle.dark
        barAreaHeight: 108
    }

    TindrelText {
        id: emptyText
        visible: gradeModel.empty
        width: parent.width
        padding: 16
        text: qsTr("No comparable numeric scores yet")
        color: TindrelStyle.secondaryText
        wrapMode: Text.Wrap
    }

    ListView {
        id: bars
        visible: gradeModel.showsBars
        width: parent.width
        height: 220
        orientation: ListView.Horizontal
        spacing: 12
        leftMargin: 2
        rightMargin: 2
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: gradeModel.showsBars ? gradeModel.bars : []
        activeFocusOnTab: count > 0
        keyNavigationEnabled: true
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Bar Chart")

        delegate: Rectangle {
            id: column
            required property var modelData
            width: 152
            height: 220
            radius: 8
            color: Qt.rgba(modelData.color.r, modelData.color.g, modelData.color.b, 0.1)
            border.width: ListView.isCurrentItem && bars.activeFocus ? 2 : 0
            border.color: TindrelStyle.focusRing
            Accessible.role: Accessible.ListItem
            Accessible.name: [modelData.result, modelData.title, modelData.subjectName, modelData.dateText].join(", ")

            TindrelText {
                id: result
                x: 12
                y: 12
                width: 128
                text: column.modelData.result
                font.pixelSize: TindrelStyle.headlineSize
                font.bold: true
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            ColumnLayout {
                x: 12
                width: 128
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 12
                spacing: 7

                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 108
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: column.modelData.barHeight
                        radius: 5
                        gradient: Gradient {
                            GradientStop { position: 0; color: Qt.lighter(column.modelData.color, 1.18) }
                            GradientStop { position: 1; color: column.modelData.color }
                        }
                    }
                }
                TindrelText {
                    Layout.fillWidth: true
                    text: column.modelData.title
                    font.pixelSize: TindrelStyle.captionSize
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
                TindrelText {
                    Layout.fillWidth: true
                    text: column.modelData.subjectName
                    font.pixelSize: TindrelStyle.caption2Size
                    color: TindrelStyle.secondaryText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
                TindrelText {
                    Layout.fillWidth: true
                    text: column.modelData.dateText
                    font.pixelSize: TindrelStyle.caption2Size
                    color: TindrelStyle.secondaryText
                    Accessible.ignored: true
                }
            }
        }
    }

    Item {
        id: chart
        visible: gradeModel.showsChart
        width: parent.width
        height: 220
        Accessible.role: Accessible.Chart
        Accessible.name: qsTr("Grade Trend")

        readonly property real yAxisWidth: 34
        readonly property real xAxisHeight: 22
        readonly property real topInset: 22
        // Points keep clear of the plot's ends so that their labels fit.
        readonly property real edgeInset: 26
        function xFor(fraction) { return plot.x + edgeInset + (plot.width - 2 * edgeInset) * fraction }
        Item {
            id: plot
            x: 10
            y: chart.topInset
            width: chart.width - chart.yAxisWidth - 20
            height: chart.height - chart.topInset - chart.xAxisHeight
        }

        Repeater {
            model: [0, 25, 50, 75, 100]
            delegate: Item {
                required property int modelData
                Rectangle {
                    x: plot.x
                    y: plot.y + plot.height * (1 - modelData / 100)
                    width: plot.width
                    height: 1
                    color: TindrelStyle.quaternaryFill
                }
                TindrelText {
                    x: plot.x + plot.width + 6
                    y: plot.y + plot.height * (1 - modelData / 100) - height / 2
                    text: String(modelData)
                    font.pixelSize: TindrelStyle.caption2Size
                    color: TindrelStyle.secondaryText
                }
            }
        }
        Repeater {
            model: gradeModel.showsChart ? gradeModel.dateTicks : []
            delegate: TindrelText {
                required property var modelData
                x: Math.max(0, Math.min(chart.width - width, chart.xFor(modelData.x) - width / 2))
                y: plot.y + plot.height + 6
                text: modelData.text
                font.pixelSize: TindrelStyle.caption2Size
                color: TindrelStyle.secondaryText
            }
        }

        // One line per subject through its points, earliest first.
        Item {
            id: lines
            anchors.fill: plot
            property var series: gradeModel.showsChart ? gradeModel.series : []
            layer.enabled: true
            layer.samples: 4
            Repeater {
                model: lines.series
                delegate: Shape {
                    required property var modelData
                    anchors.fill: parent
                    ShapePath {
                        strokeColor: modelData.color
                        strokeWidth: 2
                        fillColor: "transparent"
                        joinStyle: ShapePath.RoundJoin
                        capStyle: ShapePath.RoundCap
                        PathPolyline {
                            path: modelData.points.map(point => Qt.point(chart.xFor(point.x) - plot.x, plot.height * (1 - point.y)))
                        }
                    }
                }
            }
        }

        Repeater {
            model: lines.series
            delegate: Repeater {
                required property var modelData
                model: modelData.points
                delegate: Item {
                    required property var modelData
                    x: chart.xFor(modelData.x)
                    y: plot.y + plot.height * (1 - modelData.y)
                    Rectangle {
                        x: -4
                        y: -4
                        width: 8
                        height: 8
                        radius: 4
                        color: parent.modelData.color
                    }
                    TindrelText {
                        x: -width / 2
                        y: -4 - 3 - height
                        text: parent.modelData.result
                        font.pixelSize: TindrelStyle.caption2Size
                        color: TindrelStyle.primaryText
                    }
                }
            }
        }
    }

    Flickable {
        id: legend
        visible: gradeModel.showsChart
        y: chart.height + 12
        width: parent.width
        height: legendRow.implicitHeight
        contentWidth: legendRow.implicitWidth
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Row {
            id: legendRow
            spacing: 14
            Repeater {
                model: gradeModel.showsChart ? gradeModel.legend : []
                delegate: Row {
                    required property var modelData
                    spacing: 5
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.name
                    TindrelSymbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "circle.fill"
                        size: TindrelStyle.captionSize
                        color: parent.modelData.color
                    }
                    TindrelText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: parent.modelData.name
                        font.pixelSize: TindrelStyle.captionSize
                        color: parent.modelData.color
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
