import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import Tindrel.Components
import Tindrel.Profile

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
            tint: header.fg
            help: qsTr("Conversations")
            // The two-line menu glyph.
            Column {
                anchors.centerIn: parent
                spacing: 3.5
                Rectangle { width: 14; height: 1.8; radius: 0.9; color: header.fg }
                Rectangle { width: 9; height: 1.8; radius: 0.9; color: header.fg }
            }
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
                margins: 8
                padding: 12
                background: Rectangle { radius: 12; color: TindrelStyle.dark ? "#2a2b2e" : "#ffffff"; border.width: 0.5; border.color: TindrelStyle.quaternaryFill }
                contentItem: ColumnLayout {
                    spacing: 8
                    ChatPopoverRow {
                        objectName: "historyNew"
                        symbol: "square.and.pencil"
                        title: qsTr("New Conversation")
                        onClicked: { header.chat.newConversation(false); history.close() }
                    }
                    Rectangle { visible: header.chat.historyThreads.length > 0; Layout.fillWidth: true; implicitHeight: 1; color: TindrelStyle.quaternaryFill }
                    ListView {
                        objectName: "historyList"
                        visible: header.chat.historyThreads.length > 0
                        Layout.fillWidth: true
                        Layout.preferredHeight: Math.min(300, contentHeight)
                        clip: true
                        spacing: 3
                        boundsBehavior: Flickable.StopAtBounds
                        ScrollBar.vertical: ScrollBar {}
                        model: header.chat.historyThreads
                        delegate: RowLayout {
                            id: historyRow
                            required property var modelData
                            width: ListView.view.width
                            spacing: 4
                            AbstractButton {
                                objectName: "historyRow"
                                Layout.fillWidth: true
                                implicitHeight: historyLabel.implicitHeight + 12
                                onClicked: { header.chat.selectThread(historyRow.modelData.id); history.close() }
                                contentItem: Row {
                                    spacing: 6
                                    leftPadding: 6
                                    TindrelSymbol { anchors.verticalCenter: parent.verticalCenter; name: "bubble.left"; size: 13; color: TindrelStyle.secondaryText }
                                    TindrelText {
                                        id: historyLabel
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: parent.width - 6 - 13 - 6 - 6
                                        text: historyRow.modelData.title
                                        elide: Text.ElideRight
                                        color: TindrelStyle.primaryText
                                        font.pixelSize: TindrelStyle.bodySize
                                    }
                                }
                                TapHandler { acceptedButtons: Qt.RightButton; onTapped: historyMenu.popup() }
                                Menu {
                                    id: historyMenu
                                    MenuItem { text: qsTr("Delete Conversation", "a saved conversation in the list"); icon.source: Symbols.url("trash"); onTriggered: header.chat.deleteThread(historyRow.modelData.id) }
                                }
                            }
                            AbstractButton {
                                implicitWidth: 22; implicitHeight: 22
                                hoverEnabled: true
                                ToolTip.visible: hovered
                                ToolTip.text: qsTr("Delete Conversation", "a saved conversation in the list")
                                Accessible.name: qsTr("Delete Conversation", "a saved conversation in the list")
                                onClicked: header.chat.deleteThread(historyRow.modelData.id)
                                contentItem: Item { TindrelSymbol { anchors.centerIn: parent; name: "trash"; size: TindrelStyle.captionSize; color: TindrelStyle.secondaryText } }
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
            // Dragging the title moves the window (the frameless floating panel has no title bar).
            DragHandler {
                target: null
                onActiveChanged: if (active && header.Window.window) header.Window.window.startSystemMove()
            }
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
            onClicked: actionsPopup.opened ? actionsPopup.close() : actionsPopup.open()
            Popup {
                id: actionsPopup
                objectName: "conversationActionsPopup"
                // The conversation that was open when the popover opened.
                property string threadID
                onAboutToShow: threadID = header.chat.currentThreadID
                x: actions.width - width
                y: actions.height + 6
                width: 196
                margins: 8
                padding: 10
                background: Rectangle { radius: 12; color: TindrelStyle.dark ? "#2a2b2e" : "#ffffff"; border.width: 0.5; border.color: TindrelStyle.quaternaryFill }
                contentItem: ColumnLayout {
                    spacing: 4
                    ChatPopoverRow {
                        objectName: "renameRow"
                        symbol: "pencil"; title: qsTr("Rename…")
                        onClicked: { actionsPopup.close(); header.view.startRename(actionsPopup.threadID) }
                    }
                    ChatPopoverRow {
                        objectName: "actionsNewChat"
                        symbol: "square.and.pencil"; title: qsTr("New Chat")
                        onClicked: { actionsPopup.close(); header.chat.newConversation(false) }
                    }
                    Rectangle { Layout.fillWidth: true; Layout.topMargin: 2; Layout.bottomMargin: 2; implicitHeight: 1; color: TindrelStyle.quaternaryFill }
                    ChatPopoverRow {
                        objectName: "deleteRow"
                        symbol: "trash"; title: qsTr("Delete Conversation"); destructive: true
                        onClicked: { actionsPopup.close(); header.chat.deleteThread(actionsPopup.threadID) }
                    }
                }
            }
        }
        ChatGlassButton {
            id: account
            visible: header.view.hasFloatingActions
            objectName: "accountButton"
            dark: true
            help: qsTr("Account & Settings")
            Accessible.name: qsTr("Account")
            onClicked: accountPopup.opened ? accountPopup.close() : accountPopup.open()
            ProfileAvatarView {
                anchors.centerIn: parent
                name: header.view.userName
                size: 28
                scale: account.hovered ? 1.06 : 1
                Behavior on scale { NumberAnimation { duration: 160; easing.type: Easing.OutQuad } }
            }
            Popup {
                id: accountPopup
                objectName: "accountPopup"
                x: account.width - width
                y: account.height + 6
                width: 248
                margins: 8
                padding: 14
                background: Rectangle { radius: 12; color: TindrelStyle.dark ? "#2a2b2e" : "#ffffff"; border.width: 0.5; border.color: TindrelStyle.quaternaryFill }
                contentItem: ColumnLayout {
                    spacing: 12
                    RowLayout {
                        spacing: 11
                        ProfileAvatarView { name: header.view.userName; size: 38 }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            TindrelText {
                                objectName: "accountName"
                                Layout.fillWidth: true
                                text: header.view.userName.length > 0 ? header.view.userName : "Tindrel"
                                elide: Text.ElideRight
                                color: TindrelStyle.primaryText
                                font.pixelSize: 14; font.weight: Font.DemiBold
                            }
                            RowLayout {
                                spacing: 5
                                Rectangle { implicitWidth: 6; implicitHeight: 6; radius: 3; color: header.chat.backendReady ? "#34c759" : "orange" }
                                TindrelText {
                                    objectName: "accountStatus"
                                    Layout.fillWidth: true
                                    text: header.chat.modelName + " · " + header.chat.modelTag
                                    elide: Text.ElideRight
                                    color: TindrelStyle.secondaryText
                                    font.pixelSize: TindrelStyle.captionSize
                                }
                            }
                        }
                    }
                    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: TindrelStyle.quaternaryFill }
                    ColumnLayout {
                        spacing: 4
                        ChatPopoverRow {
                            objectName: "accountNewChat"
                            symbol: "square.and.pencil"; title: qsTr("New Chat")
                            onClicked: { accountPopup.close(); header.chat.newConversation(true) }
                        }
                        ChatPopoverRow {
                            symbol: "slider.horizontal.3"; title: qsTr("Models & API Settings…")
                            onClicked: { accountPopup.close(); header.view.openModels() }
                        }
                        ChatPopoverRow {
                            visible: header.view.hasOpenMain
                            symbol: "macwindow"; title: qsTr("Open Main Window")
                            onClicked: { accountPopup.close(); header.view.openMain() }
                        }
                    }
                }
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
