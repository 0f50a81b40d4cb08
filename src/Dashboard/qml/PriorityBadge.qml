import QtQuick
import Tindrel.Components

// A task's priority as a small tinted pill.
Rectangle {
    id: pill
    property var task: ({})
    readonly property color tint: task.priorityRaw === 2 ? Qt.rgba(0.94, 0.27, 0.23, 1)
                                 : task.priorityRaw === 0 ? Qt.rgba(0.56, 0.56, 0.58, 1) : TindrelStyle.blue
    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 6
    radius: height / 2
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.14)
    TindrelText {
        id: label
        anchors.centerIn: parent
        text: pill.task.priorityTitle || ""
        font.pixelSize: TindrelStyle.captionSize
        font.bold: true
        color: pill.tint
    }
}
