import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Profile

// The floating panel's conversation list: a dark panel sliding in from the leading edge over a
// dimmed backdrop, with the student's name, a search over subjects and chats, "New Chat", the
// subject groups of open tasks, the recent conversations and the model and expand buttons.
Item {
    id: sidebar
    property Item view
    readonly property var chat: view.chat

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.42)
        TapHandler { onTapped: sidebar.view.dismissFloatingSidebar() }
    }
    Rectangle {
        id: panel
        objectName: "sidebarPanel"
        x: sidebar.visible ? 8 : -width
        Behavior on x { NumberAnimation { duration: 240; easing.type: Easing.OutCubic } }
        clip: true
        y: 8
        width: 274
        height: parent.height - 16
        radius: 22
        color: "#1c1d21"
        border.width: 0.5
        border.color: Qt.rgba(1, 1, 1, 0.12)
        TapHandler {}

        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 14; Layout.rightMargin: 14; Layout.topMargin: 14; Layout.bottomMargin: 10
                spacing: 8
                ProfileAvatarView { name: sidebar.view.userName; size: 24 }
                TindrelText { Layout.fillWidth: true; text: sidebar.view.userName.length > 0 ? sidebar.view.userName : "Tindrel"; color: "white"; font.pixelSize: 15; font.weight: Font.DemiBold; elide: Text.ElideRight }
                ChatGlassButton {
                    id: searchToggle
                    property bool shown: false
                    objectName: "sidebarSearchToggle"
                    dark: true; symbol: "magnifyingglass"; symbolSize: 12.5; implicitWidth: 26; implicitHeight: 26
                    tint: shown ? "white" : Qt.rgba(1, 1, 1, 0.72)
                    help: qsTr("Search")
                    onClicked: { shown = !shown; if (!shown) sidebar.chat.drawerSearch = "" }
                }
                ChatGlassButton {
                    dark: true; symbol: "xmark"; symbolSize: 11.5; implicitWidth: 26; implicitHeight: 26
                    tint: Qt.rgba(1, 1, 1, 0.72)
                    help: qsTr("Close Sidebar")
                    onClicked: sidebar.view.dismissFloatingSidebar()
                }
            }
            Rectangle {
                visible: searchToggle.shown
                Layout.fillWidth: true
                Layout.leftMargin: 12; Layout.rightMargin: 12; Layout.bottomMargin: 8
                implicitHeight: 30
                radius: 8
                color: Qt.rgba(1, 1, 1, 0.08)
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 10; anchors.rightMargin: 10
                    spacing: 6
                    TindrelSymbol { name: "magnifyingglass"; size: 11; color: Qt.rgba(1, 1, 1, 0.55) }
                    TextField {
                        objectName: "sidebarSearch"
                        Layout.fillWidth: true
                        background: null
                        color: "white"
                        font.pixelSize: 12
                        placeholderText: qsTr("Search subjects or chats…")
                        placeholderTextColor: Qt.rgba(1, 1, 1, 0.4)
                        text: sidebar.chat.drawerSearch
                        onTextEdited: sidebar.chat.drawerSearch = text
                    }
                    ChatGlassButton {
                        visible: sidebar.chat.drawerSearch.length > 0
                        dark: true; symbol: "xmark"; symbolSize: 9; implicitWidth: 18; implicitHeight: 18
                        onClicked: sidebar.chat.drawerSearch = ""
                    }
                }
            }
            AbstractButton {
                Layout.fillWidth: true
                Layout.leftMargin: 8; Layout.rightMargin: 8; Layout.bottomMargin: 6
                implicitHeight: 36
                onClicked: { sidebar.chat.newConversation(true); sidebar.view.dismissFloatingSidebar() }
                background: Rectangle { radius: 8; color: sidebar.chat.hasCurrentThread ? "transparent" : Qt.rgba(1, 1, 1, 0.11) }
                contentItem: RowLayout {
                    anchors.fill: parent; anchors.leftMargin: 12; anchors.rightMargin: 12
                    spacing: 8
                    TindrelSymbol { name: "square.and.pencil"; size: 13.5; color: "white" }
                    TindrelText { Layout.fillWidth: true; text: qsTr("New Chat"); color: "white"; font.pixelSize: 14; font.weight: Font.Medium }
                }
            }
            ScrollView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                ColumnLayout {
                    width: panel.width
                    spacing: 14
                    ColumnLayout {
                        objectName: "subjectGroups"
                        visible: sidebar.chat.subjectGroups.length > 0
                        Layout.fillWidth: true
                        Layout.topMargin: 6
                        spacing: 8
                        TindrelText { Layout.leftMargin: 12; text: qsTr("Projects"); color: Qt.rgba(1, 1, 1, 0.52); font.pixelSize: TindrelStyle.captionSize; font.weight: Font.Medium }
                        Repeater {
                            model: sidebar.chat.subjectGroups
                            ColumnLayout {
                                id: group
                                required property var modelData
                                Layout.fillWidth: true
                                spacing: 2
                                RowLayout {
                                    Layout.leftMargin: 12; Layout.rightMargin: 12
                                    spacing: 7
                                    TindrelSymbol { name: "folder"; size: 12.5; color: Qt.rgba(1, 1, 1, 0.74) }
                                    TindrelText { text: group.modelData.subject; color: "white"; font.pixelSize: 13; font.weight: Font.Medium }
                                }
                                Repeater {
                                    model: group.modelData.tasks
                                    AbstractButton {
                                        required property var modelData
                                        Layout.fillWidth: true
                                        implicitHeight: taskTitle.implicitHeight + 8
                                        onClicked: { sidebar.chat.research(modelData.id); sidebar.view.dismissFloatingSidebar() }
                                        contentItem: TindrelText { id: taskTitle; leftPadding: 32; rightPadding: 10; text: parent.modelData.title; color: Qt.rgba(1, 1, 1, 0.84); font.pixelSize: 12; elide: Text.ElideRight }
                                    }
                                }
                            }
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.bottomMargin: 6
                        spacing: 2
                        TindrelText { Layout.leftMargin: 12; Layout.bottomMargin: 2; text: qsTr("Recent"); color: Qt.rgba(1, 1, 1, 0.52); font.pixelSize: TindrelStyle.captionSize; font.weight: Font.Medium }
                        TindrelText {
                            objectName: "drawerEmpty"
                            visible: sidebar.chat.drawerThreads.length === 0
                            Layout.leftMargin: 12; Layout.topMargin: 6
                            text: sidebar.chat.drawerEmptyText
                            color: Qt.rgba(1, 1, 1, 0.48)
                            font.pixelSize: TindrelStyle.captionSize
                        }
                        Repeater {
                            model: sidebar.chat.drawerThreads
                            AbstractButton {
                                id: threadRow
                                required property var modelData
                                Layout.fillWidth: true
                                Layout.leftMargin: 6; Layout.rightMargin: 6
                                implicitHeight: 30
                                hoverEnabled: true
                                onClicked: { sidebar.chat.selectThread(modelData.id); sidebar.view.dismissFloatingSidebar() }
                                TapHandler { acceptedButtons: Qt.RightButton; onTapped: rowMenu.popup() }
                                background: Rectangle { radius: 8; color: threadRow.modelData.selected ? Qt.rgba(1, 1, 1, 0.11) : threadRow.hovered ? Qt.rgba(1, 1, 1, 0.06) : "transparent" }
                                contentItem: RowLayout {
                                    anchors.fill: parent; anchors.leftMargin: 10; anchors.rightMargin: 10
                                    spacing: 6
                                    TindrelText { Layout.fillWidth: true; text: threadRow.modelData.title; elide: Text.ElideRight; font.pixelSize: 13; font.weight: threadRow.modelData.selected ? Font.Medium : Font.Normal; color: threadRow.modelData.selected ? "white" : Qt.rgba(1, 1, 1, 0.84) }
                                    BusyIndicator { visible: threadRow.modelData.replying; running: visible; implicitWidth: 14; implicitHeight: 14 }
                                    ChatGlassButton {
                                        id: rowMenuButton
                                        visible: threadRow.hovered && !threadRow.modelData.replying
                                        dark: true; symbol: "ellipsis"; symbolSize: 11.5; implicitWidth: 22; implicitHeight: 22
                                        onClicked: rowMenu.popup(rowMenuButton, 0, rowMenuButton.height)
                                        Menu {
                                            id: rowMenu
                                            MenuItem { text: qsTr("Rename…"); onTriggered: sidebar.view.startRename(threadRow.modelData.id) }
                                            MenuSeparator {}
                                            MenuItem { text: qsTr("Delete Conversation"); onTriggered: sidebar.chat.deleteThread(threadRow.modelData.id) }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Qt.rgba(1, 1, 1, 0.1) }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 12; Layout.rightMargin: 12; Layout.topMargin: 10; Layout.bottomMargin: 10
                spacing: 8
                AbstractButton {
                    implicitWidth: modelRow.implicitWidth + 20; implicitHeight: modelRow.implicitHeight + 12
                    onClicked: { sidebar.view.dismissFloatingSidebar(); sidebar.view.openModels() }
                    background: Rectangle { radius: height / 2; color: Qt.rgba(1, 1, 1, 0.08) }
                    contentItem: Item {
                        RowLayout {
                            id: modelRow
                            anchors.centerIn: parent
                            spacing: 6
                            Rectangle { implicitWidth: 7; implicitHeight: 7; radius: 3.5; color: sidebar.chat.backendReady ? "#34c759" : "orange" }
                            TindrelText { text: sidebar.chat.modelName; color: "white"; font.pixelSize: 12; font.weight: Font.Medium }
                        }
                    }
                }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 4 }
                ChatGlassButton {
                    objectName: "expandButton"
                    visible: sidebar.view.hasToggleExpand
                    dark: true
                    symbol: sidebar.view.isFloatingExpanded ? "arrow.down.right.and.arrow.up.left" : "arrow.up.left.and.arrow.down.right"
                    symbolSize: 12; implicitWidth: 28; implicitHeight: 28; tint: "white"
                    help: sidebar.view.isFloatingExpanded ? qsTr("Restore Window Size") : qsTr("Expand Floating Window")
                    onClicked: sidebar.view.toggleExpand()
                }
            }
        }
    }
}
