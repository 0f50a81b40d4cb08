import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Desktop.Workspaces

// The school messages the sync stored, newest first, in a centred reading column.
Rectangle {
    id: page
    color: TindrelStyle.windowBackground

    MacCoursesWorkspace { id: lists; services: TaskServices }
    readonly property var workspace: lists

    ListView {
        id: list
        anchors.fill: parent
        anchors.topMargin: 20
        clip: true
        model: lists.messages
        spacing: 10
        delegate: Rectangle {
            required property var modelData
            x: (list.width - width) / 2
            width: Math.min(list.width - 48, 720)
            height: column.implicitHeight + 24
            radius: 10
            color: TindrelStyle.controlBackground
            border.color: TindrelStyle.quaternaryFill
            ColumnLayout {
                id: column
                x: 14
                y: 12
                width: parent.width - 28
                spacing: 4
                RowLayout {
                    Layout.fillWidth: true
                    Rectangle { visible: modelData.isUnread; width: 8; height: 8; radius: 4; color: TindrelStyle.blue }
                    TindrelText { Layout.fillWidth: true; text: modelData.title; font.weight: Font.DemiBold; elide: Text.ElideRight }
                    TindrelText { text: modelData.date; color: TindrelStyle.secondaryText; font.pixelSize: TindrelStyle.captionSize }
                }
                TindrelText { text: modelData.sender; color: TindrelStyle.secondaryText; font.pixelSize: TindrelStyle.calloutSize }
                TindrelText { Layout.fillWidth: true; text: modelData.preview; wrapMode: Text.Wrap; maximumLineCount: 3; elide: Text.ElideRight }
            }
        }
        ColumnLayout {
            anchors.centerIn: parent
            visible: list.count === 0
            spacing: 8
            TindrelSymbol { Layout.alignment: Qt.AlignHCenter; name: "envelope"; size: 40; color: TindrelStyle.secondaryText }
            TindrelText { Layout.alignment: Qt.AlignHCenter; text: qsTr("No Messages"); font.pixelSize: 20; font.weight: Font.DemiBold }
            TindrelText { Layout.alignment: Qt.AlignHCenter; text: qsTr("Connect ManageBac and sync to read your school messages."); color: TindrelStyle.secondaryText }
        }
    }
}
