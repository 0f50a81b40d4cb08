import QtQuick
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Intelligence.Models

// The download panel of one monitor: its title, the rate figures and the speed of the last two
// minutes, newest at the right edge.
Item {
    id: view

    required property DownloadMonitor monitor

    implicitWidth: 340
    implicitHeight: column.implicitHeight + 32

    DownloadActivityState {
        id: activity
        objectName: "activity"
        monitor: view.monitor
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Text {
            text: activity.title
            color: TindrelStyle.primaryText
            font.pixelSize: TindrelStyle.headlineSize
            font.bold: true
            textFormat: Text.PlainText
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        DownloadRateLabel {
            Layout.fillWidth: true
            Layout.maximumWidth: 348
            monitor: view.monitor
            activity: activity
        }

        Item {
            id: chart
            Layout.fillWidth: true
            Layout.maximumWidth: 348
            Layout.preferredHeight: 150
            Accessible.role: Accessible.Chart
            Accessible.name: activity.chartAccessibleText

            // The plot sits right of the value labels and above the time labels.
            readonly property real plotLeft: 40
            readonly property real plotRight: width - 6
            readonly property real plotTop: 16
            readonly property real plotBottom: height - 18
            readonly property real plotWidth: plotRight - plotLeft
            readonly property real plotHeight: plotBottom - plotTop

            Text {
                text: activity.axisTitle
                color: TindrelStyle.secondaryText
                font.pixelSize: TindrelStyle.caption2Size
                textFormat: Text.PlainText
            }

            // Value lines at 0, half and the top of the automatic scale.
            Repeater {
                model: 3
                Item {
                    required property int index
                    readonly property real value: activity.chartMaximum * index / 2
                    y: chart.plotBottom - chart.plotHeight * index / 2
                    width: chart.width
                    Rectangle {
                        x: chart.plotLeft
                        width: chart.plotWidth
                        height: 1
                        color: TindrelStyle.quaternaryFill
                    }
                    Text {
                        width: chart.plotLeft - 6
                        y: -height / 2
                        horizontalAlignment: Text.AlignRight
                        text: parent.value.toFixed(activity.chartMaximum < 2 ? 2 : activity.chartMaximum < 20 ? 1 : 0)
                        color: TindrelStyle.secondaryText
                        font.pixelSize: TindrelStyle.caption2Size
                        textFormat: Text.PlainText
                    }
                }
            }

            // Time marks at −120 s, −60 s and now.
            Repeater {
                model: 3
                Item {
                    required property int index
                    x: chart.plotLeft + chart.plotWidth * index / 2
                    Rectangle {
                        y: chart.plotTop
                        width: 1
                        height: chart.plotHeight
                        color: TindrelStyle.quaternaryFill
                    }
                    Text {
                        y: chart.plotBottom + 3
                        x: index === 0 ? 0 : index === 2 ? -width : -width / 2
                        text: activity.axisLabels[index]
                        color: TindrelStyle.secondaryText
                        font.pixelSize: TindrelStyle.caption2Size
                        textFormat: Text.PlainText
                    }
                }
            }

            Canvas {
                id: plot
                objectName: "plot"
                x: chart.plotLeft
                y: chart.plotTop
                width: chart.plotWidth
                height: chart.plotHeight
                property var points: activity.chartPoints
                property real ceiling: activity.chartMaximum
                property color accent: TindrelStyle.blue
                onPointsChanged: requestPaint()
                onCeilingChanged: requestPaint()
                onAccentChanged: requestPaint()
                onWidthChanged: requestPaint()
                onHeightChanged: requestPaint()
                onPaint: {
                    const ctx = getContext("2d");
                    ctx.reset();
                    const shown = points.filter(p => p.x >= -120);
                    if (shown.length < 2)
                        return;
                    const px = p => (p.x + 120) / 120 * width;
                    const py = p => height - Math.min(p.y / ceiling, 1) * height;
                    ctx.beginPath();
                    ctx.moveTo(px(shown[0]), height);
                    for (const p of shown)
                        ctx.lineTo(px(p), py(p));
                    ctx.lineTo(px(shown[shown.length - 1]), height);
                    ctx.closePath();
                    ctx.fillStyle = Qt.rgba(accent.r, accent.g, accent.b, 0.12);
                    ctx.fill();
                    ctx.beginPath();
                    ctx.moveTo(px(shown[0]), py(shown[0]));
                    for (const p of shown)
                        ctx.lineTo(px(p), py(p));
                    ctx.strokeStyle = accent;
                    ctx.lineWidth = 1.5;
                    ctx.lineJoin = "round";
                    ctx.stroke();
                }
            }

            Text {
                objectName: "waiting"
                anchors.centerIn: plot
                visible: activity.waitingVisible
                text: activity.waitingText
                color: TindrelStyle.secondaryText
                font.pixelSize: TindrelStyle.calloutSize
                textFormat: Text.PlainText
            }
        }
    }
}
