import QtQuick
import Tindrel.Components

// One step of the stage track: its state symbol over the connector to the next step, its title
// and target day.
Row {
    id: step
    property string title
    property string dateText
    property bool completed
    property bool isCurrent
    property bool isLast
    property color tint: TindrelStyle.blue

    spacing: 12

    Column {
        spacing: 0
        TindrelSymbol {
            anchors.horizontalCenter: parent.horizontalCenter
            name: step.completed ? "checkmark.circle.fill" : step.isCurrent ? "circle.inset.filled" : "circle"
            size: 16
            color: step.completed || step.isCurrent ? step.tint : Qt.rgba(0.56, 0.56, 0.58, 1)
        }
        Rectangle {
            visible: !step.isLast
            anchors.horizontalCenter: parent.horizontalCenter
            width: 2
            height: 28
            color: step.completed ? Qt.rgba(step.tint.r, step.tint.g, step.tint.b, 0.55) : Qt.rgba(0.56, 0.56, 0.58, 0.22)
        }
    }
    Column {
        spacing: 4
        bottomPadding: step.isLast ? 0 : 8
        TindrelText {
            text: step.title
            font.pixelSize: TindrelStyle.subheadlineSize + 1
            font.weight: step.isCurrent ? Font.Bold : Font.DemiBold
            color: step.completed || step.isCurrent ? TindrelStyle.ink : TindrelStyle.secondaryText
        }
        TindrelText {
            visible: step.dateText.length > 0
            text: step.dateText
            font.pixelSize: TindrelStyle.captionSize
            font.weight: Font.DemiBold
            color: step.isCurrent ? step.tint : TindrelStyle.secondaryText
        }
    }
}
