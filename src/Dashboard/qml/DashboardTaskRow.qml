import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// One task of a dashboard list: type badge, title, subject and priority, then deadline and progress.
// A click opens the task; the context menu and the trailing button offer "Mark Complete".
Item {
    id: row
    objectName: "dashboardTaskRow"
    property var task: ({})
    signal open()
    signal complete()
    readonly property color typeTint: task.tint ? (TindrelStyle.dark ? task.tint.dark : task.tint.light) : TindrelStyle.blue

    implicitHeight: lines.implicitHeight + 36
    Accessible.role: Accessible.Button
    Accessible.name: task.title || ""
    Accessible.description: qsTr("Open task details")

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        cursorShape: Qt.PointingHandCursor
        onClicked: mouse => mouse.button === Qt.RightButton ? menu.popup() : row.open()
        onPressedChanged: lines.opacity = pressed ? 0.72 : 1
    }
    TindrelLazyMenu {
        id: menu
        Menu {
            MenuItem { text: qsTr("Mark Complete"); onTriggered: row.complete() }
        }
    }

    ColumnLayout {
        id: lines
        x: 18
        y: 18
        width: row.width - 36
        spacing: 12
        Behavior on opacity { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }

        RowLayout {
            Layout.fillWidth: true
            spacing: 14
            Rectangle {
                width: 42
                height: 42
                radius: 14
                color: Qt.rgba(row.typeTint.r, row.typeTint.g, row.typeTint.b, 0.12)
                TindrelSymbol { anchors.centerIn: parent; name: "doc.richtext.fill"; size: 16; color: row.typeTint }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                TindrelText {
                    Layout.fillWidth: true
                    text: row.task.title || ""
                    font.pixelSize: TindrelStyle.headlineSize
                    font.bold: true
                    elide: Text.ElideRight
                }
                TindrelText {
                    text: row.task.subject || ""
                    font.pixelSize: TindrelStyle.captionSize
                    font.weight: Font.DemiBold
                    color: TindrelStyle.secondaryText
                }
            }
            PriorityBadge { task: row.task }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            TindrelSymbol { name: "calendar"; size: 12; color: TindrelStyle.secondaryText }
            TindrelText {
                Layout.fillWidth: true
                text: row.task.deadlineText || ""
                font.pixelSize: TindrelStyle.subheadlineSize
                color: TindrelStyle.secondaryText
                elide: Text.ElideRight
            }
            TindrelText {
                visible: row.task.tracksProgress === true
                text: row.task.progressText || ""
                font.pixelSize: TindrelStyle.subheadlineSize
                color: row.typeTint
            }
            ToolButton {
                implicitWidth: 26
                implicitHeight: 26
                Accessible.name: qsTr("Mark Complete")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Mark Complete")
                onClicked: row.complete()
                contentItem: TindrelSymbol { name: "checkmark"; size: 13; color: TindrelStyle.green }
            }
        }
    }
}
