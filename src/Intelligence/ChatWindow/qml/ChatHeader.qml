import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// The window's top row: the drawer toggle (workspace) or the conversations button, the open
// conversation's title, the planning switch, the conversation actions and, in the floating panel,
// the account and close buttons.
Item {
    id: header
    property Item view
    readonly property var chat: view.chat
    readonly property color fg: view.isEffectiveDark ? "white" : TindrelStyle.primaryText
    implicitHeight: row.implicitHeight + 20

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 14; anchors.rightMargin: 14; anchors.topMargin: 10; anchors.bottomMargin: 10
        spacing: 10

        ChatGlassButton {
            visible: header.view.hasDrawerToggle
            objectName: "drawerToggle"
            dark: header.view.isEffectiveDark
            symbol: "sidebar.left"; symbolSize: 13.5; tint: header.fg
            help: header.view.isDrawerExpanded ? qsTr("Hide AI Sidebar") : qsTr("Show AI Sidebar")
            onClicked: header.view.workspaceDrawerToggle()
        }
        ChatGlassButton {
            id: conversations
            visible: !header.view.hasDrawerToggle
            objectName: "conversationsButton"
            dark: header.view.isEffectiveDark
            symbol: "list.bullet"; tint: header.fg
            help: qsTr("Conversations")
            onClicked: {
                if (header.view.hasFloatingActions)
                    header.view.showsFloatingSidebar = !header.view.showsFloatingSidebar
                else
                    history.opened ? history.close() : history.open()
            }
            Popup {
                id: history
                objectName: "historyPopup"
                y: conversations.height + 6
                width: 260
                padding: 12
                background: Rectangle { radius: 12; color: TindrelStyle.dark ? "#2a2b2e" : "#ffffff"; border.width: 0.5; border.color: TindrelStyle.quaternaryFill }
                contentItem: ColumnLayout {
                    spacing: 8
                    Button {
                        flat: true
                        text: qsTr("New Conversation")
                        onClicked: { header.chat.newConversation(false); history.close() }
                    }
                    Rectangle { visible: header.chat.historyThreads.length > 0; Layout.fillWidth: true; implicitHeight: 1; color: TindrelStyle.quaternaryFill }
                    ListView {
                        visible: header.chat.historyThreads.length > 0
                        Layout.fillWidth: true
                        Layout.preferredHeight: Math.min(300, contentHeight)
                        clip: true
                        spacing: 3
                        model: header.chat.historyThreads
                        delegate: RowLayout {
                            required property var modelData
                            width: ListView.view.width
                            spacing: 4
                            ItemDelegate {
                                Layout.fillWidth: true
                                text: modelData.title
                                padding: 6
                                onClicked: { header.chat.selectThread(modelData.id); history.close() }
                            }
                            ChatGlassButton {
                                symbol: "trash"; symbolSize: 11; implicitWidth: 24; implicitHeight: 24
                                help: qsTr("Delete Conversation")
                                onClicked: header.chat.deleteThread(modelData.id)
                            }
                        }
                    }
                }
            }
        }
        TindrelText {
            objectName: "headerTitle"
            Layout.fillWidth: true
            text: header.chat.title
            color: header.fg
            font.pixelSize: TindrelStyle.headlineSize
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        ChatGlassButton {
            visible: header.view.hasDrawerToggle && !header.view.isDrawerExpanded && header.view.hasPlanningSwitch
            dark: header.view.isEffectiveDark
            round: false
            symbol: "calendar.badge.clock"; symbolSize: 12
            title: qsTr("Zador Evezadad")
            tint: header.fg
            onClicked: header.view.switchToPlanning()
        }
        ChatGlassButton {
            id: actions
            visible: header.chat.hasCurrentThread
            objectName: "conversationActions"
            dark: header.view.isEffectiveDark
            symbol: "ellipsis"; tint: header.fg
            help: qsTr("Conversation Actions")
            onClicked: actionsMenu.popup(actions, 0, actions.height + 4)
            Menu {
                id: actionsMenu
                property string threadID
                onAboutToShow: threadID = header.chat.currentThreadID
                MenuItem { text: qsTr("Rename…"); onTriggered: header.view.startRename(actionsMenu.threadID) }
                MenuItem { text: qsTr("New Chat"); onTriggered: header.chat.newConversation(false) }
                MenuSeparator {}
                MenuItem { text: qsTr("Delete Conversation"); onTriggered: header.chat.deleteThread(actionsMenu.threadID) }
            }
        }
        ChatGlassButton {
            id: account
            visible: header.view.hasFloatingActions
            objectName: "accountButton"
            dark: true
            symbol: "person.crop.circle"; symbolSize: 18; tint: header.fg
            help: qsTr("Account & Settings")
            scale: hovered ? 1.06 : 1
            Behavior on scale { NumberAnimation { duration: 160; easing.type: Easing.OutBack } }
            onClicked: accountMenu.popup(account, 0, account.height + 4)
            Menu {
                id: accountMenu
                MenuItem { enabled: false; text: (header.view.userName.length > 0 ? header.view.userName : "Tindrel") + " — " + header.chat.modelName + " · " + header.chat.modelTag }
                MenuSeparator {}
                MenuItem { text: qsTr("New Chat"); onTriggered: header.chat.newConversation(true) }
                MenuItem { text: qsTr("Models & API Settings…"); onTriggered: header.view.openModels() }
                MenuItem { text: qsTr("Open Main Window"); onTriggered: header.view.openMain() }
            }
        }
        ChatGlassButton {
            visible: header.view.hasFloatingActions
            objectName: "closeButton"
            dark: true
            symbol: "xmark"; symbolSize: 12.5; tint: header.fg
            help: qsTr("Close")
            onClicked: header.view.close()
        }
    }
    Shortcut {
        enabled: header.view.hasFloatingActions
        sequence: StandardKey.Cancel
        onActivated: header.view.close()
    }
}
