import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Intelligence.Workspace

// The AI page's left column: new chat, planning and notice rows; the search; the saved
// conversations by date with their rename and delete actions; the active back-end's button.
Rectangle {
    id: drawer
    property TindrelAIWorkspaceState workspace
    readonly property color subtleDivider: TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.10) : Qt.rgba(0, 0, 0, 0.08)
    implicitWidth: 232
    color: TindrelStyle.dark ? Qt.rgba(0, 0, 0, 0.28) : Qt.rgba(TindrelStyle.controlBackground.r, TindrelStyle.controlBackground.g, TindrelStyle.controlBackground.b, 0.75)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 8
            Layout.topMargin: 10
            spacing: 2
            AIWorkspaceDrawerRow {
                objectName: "newChatRow"
                text: qsTr("New Chat")
                symbol: "square.and.pencil"
                isSelected: drawer.workspace.newChatSelected
                onClicked: drawer.workspace.newChat()
            }
            AIWorkspaceDrawerRow {
                objectName: "planningRow"
                text: qsTr("Zador Evezadad")
                symbol: "calendar.badge.clock"
                isSelected: drawer.workspace.mode === "planning"
                onClicked: drawer.workspace.switchToPlanning()
            }
            AIWorkspaceDrawerRow {
                objectName: "intakeRow"
                text: qsTr("Extract Tasks…")
                symbol: "doc.text.magnifyingglass"
                onClicked: drawer.workspace.showsIntake = true
            }
        }
        Rectangle { Layout.fillWidth: true; Layout.leftMargin: 12; Layout.rightMargin: 12; height: 1; color: drawer.subtleDivider }

        Rectangle {
            Layout.fillWidth: true
            Layout.margins: 10
            Layout.bottomMargin: 6
            implicitHeight: 30
            radius: 8
            color: TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 0.055)
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 9
                anchors.rightMargin: 9
                spacing: 6
                TindrelSymbol { name: "magnifyingglass"; size: 12; color: TindrelStyle.secondaryText }
                TextField {
                    objectName: "drawerSearch"
                    Layout.fillWidth: true
                    background: null
                    padding: 0
                    font.pixelSize: 13
                    color: TindrelStyle.ink
                    placeholderText: qsTr("Search chats…")
                    placeholderTextColor: TindrelStyle.secondaryText
                    text: drawer.workspace.sidebarSearch
                    onTextEdited: drawer.workspace.sidebarSearch = text
                }
                ToolButton {
                    visible: drawer.workspace.sidebarSearch.length > 0
                    implicitWidth: 20
                    implicitHeight: 20
                    padding: 0
                    icon.source: Symbols.url("xmark.circle")
                    icon.width: 12
                    icon.height: 12
                    Accessible.name: qsTr("Clear Search")
                    onClicked: drawer.workspace.sidebarSearch = ""
                }
            }
        }

        ScrollView {
            id: list
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: drawer.workspace.groupedThreads.length > 0
            contentWidth: availableWidth
            clip: true
            ColumnLayout {
                x: 8
                width: list.availableWidth - 16
                spacing: 12
                Item { implicitHeight: 0 }
                Repeater {
                    model: drawer.workspace.groupedThreads
                    delegate: ColumnLayout {
                        id: group
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: 2
                        TindrelText {
                            Layout.leftMargin: 10
                            Layout.topMargin: 4
                            Layout.bottomMargin: 2
                            text: group.modelData.label
                            font.pixelSize: TindrelStyle.captionSize
                            font.weight: Font.Medium
                            color: TindrelStyle.secondaryText
                        }
                        Repeater {
                            model: group.modelData.items
                            delegate: threadRow
                        }
                    }
                }
            }
        }
        TindrelText {
            objectName: "drawerEmpty"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: drawer.workspace.groupedThreads.length === 0
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: drawer.workspace.emptyText
            font.pixelSize: TindrelStyle.captionSize
            color: TindrelStyle.secondaryText
        }

        Rectangle { Layout.fillWidth: true; height: 1; color: drawer.subtleDivider }
        AbstractButton {
            objectName: "modelButton"
            Layout.fillWidth: true
            Layout.margins: 8
            Layout.topMargin: 6
            Layout.bottomMargin: 6
            implicitHeight: 34
            hoverEnabled: true
            ToolTip.text: qsTr("Model & API Settings")
            ToolTip.visible: hovered
            Accessible.name: qsTr("Model & API Settings")
            onClicked: drawer.workspace.showsModels = true
            background: Rectangle { radius: 10; color: TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.06) : Qt.rgba(0, 0, 0, 0.05) }
            contentItem: RowLayout {
                spacing: 8
                Rectangle {
                    Layout.leftMargin: 12
                    width: 7
                    height: 7
                    radius: 3.5
                    color: IntelligenceWorkspaceServices.backendReady ? TindrelStyle.green : "orange"
                }
                TindrelText {
                    Layout.fillWidth: true
                    text: IntelligenceWorkspaceServices.backendName
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    font.weight: Font.Medium
                }
                TindrelSymbol { Layout.rightMargin: 12; name: "chevron.right"; size: 10; color: TindrelStyle.secondaryText }
            }
        }
    }

    Component {
        id: threadRow
        AbstractButton {
            id: row
            required property var modelData
            readonly property bool hoveredRow: drawer.workspace.hoveredThreadID === modelData.id
            objectName: "threadRow"
            Layout.fillWidth: true
            implicitHeight: 32
            hoverEnabled: true
            Accessible.name: modelData.title
            onHoveredChanged: drawer.workspace.hoverThread(modelData.id, hovered)
            onClicked: drawer.workspace.openThread(modelData.id)
            background: Rectangle {
                radius: 8
                color: row.modelData.selected ? Qt.rgba(TindrelStyle.primaryText.r, TindrelStyle.primaryText.g, TindrelStyle.primaryText.b, TindrelStyle.dark ? 0.12 : 0.08)
                     : row.hoveredRow ? Qt.rgba(TindrelStyle.primaryText.r, TindrelStyle.primaryText.g, TindrelStyle.primaryText.b, TindrelStyle.dark ? 0.06 : 0.04)
                     : "transparent"
            }
            contentItem: RowLayout {
                spacing: 4
                TindrelText {
                    Layout.fillWidth: true
                    Layout.leftMargin: 10
                    text: row.modelData.title
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    font.weight: row.modelData.selected ? Font.Medium : Font.Normal
                    color: row.modelData.selected ? TindrelStyle.primaryText : TindrelStyle.secondaryText
                }
                ToolButton {
                    visible: row.hoveredRow
                    Layout.rightMargin: 4
                    implicitWidth: 22
                    implicitHeight: 22
                    padding: 0
                    icon.source: Symbols.url("ellipsis")
                    icon.width: 12
                    icon.height: 12
                    ToolTip.text: qsTr("Conversation Actions")
                    ToolTip.visible: hovered
                    Accessible.name: qsTr("Conversation Actions")
                    onClicked: threadMenu.popup()
                }
            }
            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: threadMenu.popup()
            }
            Menu {
                id: threadMenu
                MenuItem {
                    text: qsTr("Rename…")
                    icon.source: Symbols.url("pencil")
                    onTriggered: drawer.workspace.beginRename(row.modelData.id)
                }
                MenuSeparator {}
                MenuItem {
                    text: qsTr("Delete Conversation")
                    icon.source: Symbols.url("trash")
                    onTriggered: drawer.workspace.deleteThread(row.modelData.id)
                }
            }
        }
    }
}
