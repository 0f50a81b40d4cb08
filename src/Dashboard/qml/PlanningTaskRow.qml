import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// A planning row: title, subject (and the repeat mark), priority; tinted by where it stands.
Rectangle {
    id: row
    property var task: ({})
    property color tint: TindrelStyle.blue
    signal open()
    signal complete()

    implicitHeight: content.implicitHeight + 28
    radius: 14
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.08)
    Accessible.role: Accessible.Button
    Accessible.name: task.title || ""

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        cursorShape: Qt.PointingHandCursor
        onClicked: mouse => mouse.button === Qt.RightButton ? menu.popup() : row.open()
    }
    TindrelLazyMenu {
        id: menu
        Menu {
            MenuItem { text: qsTr("Mark Complete"); onTriggered: row.complete() }
        }
    }

    RowLayout {
        id: content
        x: 14
        y: 14
        width: row.width - 28
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            TindrelText {
                Layout.fillWidth: true
                text: row.task.title || ""
                font.pixelSize: TindrelStyle.subheadlineSize
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            RowLayout {
                spacing: 6
                TindrelText {
                    text: row.task.subject || ""
                    font.pixelSize: TindrelStyle.captionSize
                    color: TindrelStyle.secondaryText
                }
                TindrelSymbol { visible: row.task.isRecurring === true; name: "repeat"; size: 10; color: TindrelStyle.secondaryText }
            }
        }
        PriorityBadge { task: row.task }
        TindrelSymbol { name: "chevron.right"; size: 10; color: TindrelStyle.secondaryText }
    }
}
