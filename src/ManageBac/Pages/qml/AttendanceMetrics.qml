import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import "AttendanceTint.js" as Tint

// The rate, its bar, the four per-state counts and the rule behind the rate.
ColumnLayout {
    id: root
    required property var metrics
    spacing: 16

    RowLayout {
        spacing: 8
        TindrelText {
            objectName: "attendanceRate"
            text: root.metrics.rateText
            font.pixelSize: root.metrics.hasRate ? 32 : 26
            font.bold: true
        }
        TindrelText { Layout.alignment: Qt.AlignBaseline; text: qsTr("Attendance Rate"); color: TindrelStyle.secondaryText }
    }
    ProgressBar {
        id: bar
        visible: root.metrics.hasRate
        Layout.fillWidth: true
        from: 0
        to: 1
        value: root.metrics.rate
        background: Rectangle { implicitHeight: 6; radius: 3; color: TindrelStyle.quaternaryFill }
        contentItem: Item {
            implicitHeight: 6
            Rectangle { width: bar.visualPosition * parent.width; height: parent.height; radius: 3; color: Tint.of("present", TindrelStyle) }
        }
    }
    // Adaptive columns of at least 125 points, sharing the width.
    Grid {
        id: grid
        Layout.fillWidth: true
        Layout.preferredHeight: implicitHeight
        columns: Math.max(1, Math.min(4, Math.floor((root.width + columnSpacing) / (125 + columnSpacing))))
        rowSpacing: 16
        columnSpacing: 12
        readonly property real cellWidth: (root.width - (columns - 1) * columnSpacing) / columns
        Repeater {
            model: root.metrics.counts
            Column {
                required property var modelData
                width: grid.cellWidth
                spacing: 6
                Row {
                    spacing: 4
                    TindrelSymbol { anchors.verticalCenter: parent.verticalCenter; name: modelData.symbol; size: 12; color: Tint.of(modelData.state, TindrelStyle) }
                    TindrelText { text: modelData.title; font.pixelSize: TindrelStyle.captionSize; color: Tint.of(modelData.state, TindrelStyle) }
                }
                TindrelText {
                    objectName: "attendanceCount-" + modelData.state
                    text: modelData.count
                    font.pixelSize: TindrelStyle.title3Size
                    font.bold: true
                }
            }
        }
    }
    TindrelText {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: qsTr("Attendance includes late arrivals; unrecorded lessons are excluded.")
        font.pixelSize: TindrelStyle.captionSize
        color: TindrelStyle.secondaryText
    }
}
