import QtQuick
import QtQuick.Controls
import Tindrel.Components

// One day of the month grid: its number and up to three dots in the due tasks' type colours; the
// selected day on a deep green disc, today ringed.
AbstractButton {
    id: root
    property int day: 0
    property bool isSelected: false
    property bool isToday: false
    property var taskTints: []

    implicitHeight: 38
    Accessible.name: String(day)
    Accessible.checked: isSelected

    contentItem: Item {
        Column {
            anchors.centerIn: parent
            spacing: 2
            TindrelText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: String(root.day)
                font.pixelSize: TindrelStyle.captionSize
                font.weight: root.taskTints.length > 0 ? Font.Bold : Font.Medium
                color: root.isSelected ? "white" : TindrelStyle.ink
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                height: 4
                spacing: 2
                Repeater {
                    model: root.taskTints
                    delegate: Rectangle {
                        required property var modelData
                        anchors.verticalCenter: parent.verticalCenter
                        width: 3
                        height: 3
                        radius: 1.5
                        color: root.isSelected ? Qt.rgba(1, 1, 1, 0.92)
                                               : (TindrelStyle.dark ? modelData.dark : modelData.light)
                    }
                }
            }
        }
    }
    background: Item {
        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height)
            height: width
            radius: width / 2
            color: root.isSelected ? TindrelStyle.deepGreen : "transparent"
            border.width: root.isToday && !root.isSelected ? 1 : 0
            border.color: TindrelStyle.deepGreen
        }
    }
}
