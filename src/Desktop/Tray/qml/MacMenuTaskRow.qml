import QtQuick
import QtQuick.Layouts
import Tindrel.Components

// One open task in the tray panel: title and subject on the left, priority and deadline on the
// right; the deadline turns amber once it has passed. A click asks the main window to show it.
Item {
    id: row
    required property var task
    signal activated()
    readonly property color dimmed: Qt.rgba(1, 1, 1, 0.62)
    // The panel is always dark: the dark variant of the theme's amber.
    readonly property color amber: Qt.rgba(1.0, 0.72, 0.30, 1)
    implicitHeight: content.implicitHeight + 14
    Accessible.role: Accessible.Button
    Accessible.name: task.title

    Rectangle {
        anchors.fill: parent
        radius: 9
        color: mouse.containsMouse ? Qt.rgba(1, 1, 1, 0.09) : "transparent"
    }
    RowLayout {
        id: content
        x: 8
        y: 7
        width: parent.width - 16
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 3
            Text {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: row.task.title
                color: "white"
                font.pixelSize: TindrelStyle.subheadlineSize
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: row.task.subject
                color: row.dimmed
                font.pixelSize: TindrelStyle.captionSize
                elide: Text.ElideRight
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 3
            Row {
                Layout.alignment: Qt.AlignRight
                spacing: 4
                TindrelSymbol {
                    objectName: "highFlag"
                    visible: row.task.isHigh
                    name: "flag.fill"
                    size: 10
                    color: row.amber
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    textFormat: Text.PlainText
                    text: row.task.priorityTitle
                    color: row.dimmed
                    font.pixelSize: TindrelStyle.captionSize
                }
            }
            Text {
                textFormat: Text.PlainText
                objectName: "deadline"
                Layout.alignment: Qt.AlignRight
                visible: row.task.deadlineText !== ""
                text: row.task.deadlineText
                color: row.task.isOverdue ? row.amber : row.dimmed
                font.pixelSize: TindrelStyle.captionSize
                horizontalAlignment: Text.AlignRight
            }
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: row.activated()
    }
}
