import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.Create

// Progress as a fraction: its percent text over a slider in steps of 5 %.
Column {
    id: root
    property real value: 0
    property color tint: TindrelStyle.blue
    signal edited(real value)
    spacing: 10

    Item {
        width: root.width
        height: Math.max(caption.implicitHeight, percent.implicitHeight)
        Text {
            id: caption
            anchors.left: parent.left
            text: qsTr("Progress")
            color: TindrelStyle.ink
            font.pixelSize: TindrelStyle.subheadlineSize + 1
            font.weight: Font.DemiBold
        }
        Text {
            id: percent
            anchors.right: parent.right
            text: TaskCreation.percentText(root.value)
            color: root.tint
            font.pixelSize: TindrelStyle.headlineSize
            font.bold: true
        }
    }
    Slider {
        width: root.width
        from: 0
        to: 1
        stepSize: 0.05
        snapMode: Slider.SnapAlways
        value: root.value
        palette.highlight: root.tint
        palette.dark: root.tint
        Accessible.name: qsTr("Progress")
        onMoved: root.edited(value)
    }
}
