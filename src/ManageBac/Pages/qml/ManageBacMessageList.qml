import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.ManageBac.Pages
import "AttendanceTint.js" as Tint

// The school messages newest first, each marked when unread; https rows open their page and
// mark the message read, the others offer "Mark as Read" in their menu.
Item {
    id: root
    readonly property var state: list
    implicitHeight: list.rows.length === 0 ? 280 : column.implicitHeight
    ManageBacMessageListState {
        id: list
        services: TaskServices
    }

    ColumnLayout {
        objectName: "messagesEmpty"
        anchors.centerIn: parent
        visible: list.rows.length === 0
        spacing: 8
        TindrelSymbol { Layout.alignment: Qt.AlignHCenter; name: "message"; size: 40; color: TindrelStyle.secondaryText }
        TindrelText { Layout.alignment: Qt.AlignHCenter; text: qsTr("No Messages"); font.pixelSize: 20; font.weight: Font.DemiBold }
        TindrelText { Layout.alignment: Qt.AlignHCenter; text: qsTr("Messages visible to your student account will appear after a sync."); color: TindrelStyle.secondaryText }
    }

    ColumnLayout {
        id: column
        width: parent.width
        visible: list.rows.length > 0
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            Item { Layout.fillWidth: true }
            ToolButton {
                objectName: "markAllRead"
                enabled: list.hasUnread
                flat: true
                text: qsTr("Mark All as Read")
                contentItem: RowLayout {
                    spacing: 5
                    opacity: parent.enabled ? 1 : 0.4
                    TindrelSymbol { name: "envelope.open"; size: 13; color: TindrelStyle.blue }
                    TindrelText { text: qsTr("Mark All as Read"); color: TindrelStyle.blue }
                }
                onClicked: list.markAllRead()
            }
        }
        TindrelOpenFailure {
            objectName: "messageOpenError"
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.bottomMargin: 8
            message: list.openError
            target: list.openAddress
            tint: Tint.of("absent", TindrelStyle)
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: TindrelStyle.quaternaryFill }
        Repeater {
            model: list.rows
            ColumnLayout {
                id: entry
                required property var modelData
                required property int index
                Layout.fillWidth: true
                spacing: 0
                Item {
                    objectName: "messageRow"
                    Layout.fillWidth: true
                    implicitHeight: row.implicitHeight + 24
                    RowLayout {
                        id: row
                        x: 14
                        y: 12
                        width: parent.width - 28
                        spacing: 12
                        TindrelSymbol {
                            Layout.alignment: Qt.AlignTop
                            Layout.preferredWidth: 30
                            Layout.preferredHeight: 30
                            name: entry.modelData.isUnread ? "envelope.badge.fill" : "envelope"
                            size: 22
                            color: entry.modelData.isUnread ? TindrelStyle.blue : TindrelStyle.secondaryText
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            TindrelText { Layout.fillWidth: true; text: entry.modelData.title; font.bold: true; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight }
                            TindrelText { visible: text !== ""; text: entry.modelData.sender; font.pixelSize: TindrelStyle.captionSize; color: TindrelStyle.secondaryText }
                            TindrelText {
                                Layout.fillWidth: true
                                visible: text !== ""
                                text: entry.modelData.preview
                                font.pixelSize: TindrelStyle.subheadlineSize
                                color: TindrelStyle.secondaryText
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                            TindrelText { visible: text !== ""; text: entry.modelData.date; font.pixelSize: TindrelStyle.caption2Size; color: TindrelStyle.secondaryText; opacity: 0.75 }
                        }
                        Item { Layout.minimumWidth: 8 }
                    }
                    MouseArea {
                        anchors.fill: parent
                        acceptedButtons: entry.modelData.isLink ? Qt.LeftButton : Qt.RightButton
                        cursorShape: entry.modelData.isLink ? Qt.PointingHandCursor : Qt.ArrowCursor
                        onClicked: mouse => {
                            if (entry.modelData.isLink)
                                list.open(entry.modelData.id)
                            else
                                menu.popup()
                        }
                    }
                    Menu {
                        id: menu
                        MenuItem {
                            text: qsTr("Mark as Read")
                            enabled: entry.modelData.isUnread
                            onTriggered: list.markRead(entry.modelData.id)
                        }
                    }
                }
                Rectangle { visible: entry.index < list.rows.length - 1; Layout.fillWidth: true; Layout.leftMargin: 52; height: 1; color: TindrelStyle.quaternaryFill }
            }
        }
    }
}
