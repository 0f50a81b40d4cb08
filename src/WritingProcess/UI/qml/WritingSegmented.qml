import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// A text segmented control: one segment per label, the chosen one raised.
Rectangle {
    id: control
    property var labels: []
    property int currentIndex: 0
    signal activated(int index)

    implicitWidth: segments.implicitWidth + 4
    implicitHeight: 24
    radius: 6
    color: TindrelStyle.quaternaryFill

    RowLayout {
        id: segments
        anchors.fill: parent
        anchors.margins: 2
        spacing: 0
        Repeater {
            model: control.labels
            delegate: AbstractButton {
                id: segment
                required property int index
                required property var modelData
                objectName: "segment_" + modelData
                Layout.fillWidth: true
                Layout.fillHeight: true
                implicitWidth: label.implicitWidth + 20
                text: modelData
                background: Rectangle {
                    radius: 5
                    color: segment.index === control.currentIndex ? TindrelStyle.controlBackground : "transparent"
                }
                contentItem: TindrelText {
                    id: label
                    text: segment.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: TindrelStyle.captionSize
                    font.weight: segment.index === control.currentIndex ? Font.DemiBold : Font.Normal
                    color: TindrelStyle.primaryText
                }
                onClicked: {
                    control.currentIndex = index
                    control.activated(index)
                }
            }
        }
    }
}
