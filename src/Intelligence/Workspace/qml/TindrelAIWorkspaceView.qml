import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Intelligence
import Tindrel.Intelligence.ChatWindow
import Tindrel.Intelligence.Settings
import Tindrel.Intelligence.Workspace

// The AI page: the conversation drawer beside the study assistant or the study-plan screen, the
// model and notice sheets the drawer opens, and the rename dialog. While it exists it takes the
// research requests other pages leave for it.
Item {
    id: page
    property var store: null
    /** The chat session; the application's one when not given. */
    property var session: AIChatSession
    readonly property alias workspace: workspace
    readonly property color subtleDivider: TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.10) : Qt.rgba(0, 0, 0, 0.08)

    TindrelAIWorkspaceState {
        id: workspace
        session: page.session
        services: TaskServices
        workspace: IntelligenceWorkspaceServices
        onScreen: page.visible
    }

    TindrelSiriWorkspaceBackground { anchors.fill: parent }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            id: drawerSlot
            objectName: "drawerSlot"
            Layout.fillHeight: true
            Layout.preferredWidth: workspace.isDrawerExpanded ? 233 : 0
            clip: true
            Behavior on Layout.preferredWidth { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
            AIWorkspaceDrawer {
                width: 232
                height: parent.height
                workspace: workspace
            }
            Rectangle { x: 232; width: 1; height: parent.height; color: page.subtleDivider }
        }

        Loader {
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: workspace.mode === "planning" ? planningPane : assistantPane
        }
    }

    Component {
        id: assistantPane
        IntelligenceChatView {
            userName: page.store ? page.store.userName : ""
            session: page.session
            hasDrawerToggle: true
            isDrawerExpanded: workspace.isDrawerExpanded
            isFloatingExpanded: false
            hasPlanningSwitch: true
            onWorkspaceDrawerToggle: workspace.toggleDrawer()
            onSwitchToPlanning: workspace.switchToPlanning()
        }
    }

    Component {
        id: planningPane
        ColumnLayout {
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 14
                Layout.rightMargin: 14
                Layout.topMargin: 8
                Layout.bottomMargin: 8
                spacing: 10
                RoundButton {
                    objectName: "planningDrawerToggle"
                    implicitWidth: 30
                    implicitHeight: 30
                    flat: true
                    icon.source: Symbols.url("sidebar.left")
                    icon.color: TindrelStyle.dark ? "white" : TindrelStyle.primaryText
                    background: Rectangle { radius: 15; color: TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.10) : Qt.rgba(1, 1, 1, 0.7); border.width: 0.5; border.color: TindrelStyle.quaternaryFill }
                    ToolTip.text: Accessible.name
                    ToolTip.visible: hovered
                    Accessible.name: workspace.isDrawerExpanded ? qsTr("Hide AI Sidebar") : qsTr("Show AI Sidebar")
                    onClicked: workspace.toggleDrawer()
                }
                TindrelText {
                    text: qsTr("Zador Evezadad")
                    font.pixelSize: TindrelStyle.headlineSize
                    font.weight: Font.DemiBold
                    color: TindrelStyle.dark ? "white" : TindrelStyle.primaryText
                }
                Item { Layout.fillWidth: true }
                Button {
                    objectName: "studyAssistantButton"
                    visible: !workspace.isDrawerExpanded
                    text: qsTr("Study Assistant")
                    icon.source: Symbols.url("bubble.left.and.text.bubble.right")
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    onClicked: workspace.switchToAssistant()
                }
            }
            Rectangle { Layout.fillWidth: true; height: 1; color: page.subtleDivider }
            IntelligencePlanningView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                isWorkspace: true
                store: page.store
            }
        }
    }

    TindrelSheet {
        id: modelSheet
        minimumWidth: 500; idealWidth: 600; minimumHeight: 380; idealHeight: 480
        visible: workspace.showsModels
        onClosed: workspace.showsModels = false
        content: IntelligenceModelSheet { onDismissed: workspace.showsModels = false }
    }
    TindrelSheet {
        id: intakeSheet
        objectName: "intakeSheet"
        minimumWidth: 640; idealWidth: 740; minimumHeight: 560; idealHeight: 660
        visible: workspace.showsIntake
        onClosed: workspace.showsIntake = false
        content: IntelligenceCreateView {
            store: page.store
            showsCancel: true
            onCompleted: workspace.showsIntake = false
            onCancelled: workspace.showsIntake = false
        }
    }

    Dialog {
        id: renameDialog
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: qsTr("Rename Conversation")
        visible: workspace.isRenaming
        standardButtons: Dialog.NoButton
        onClosed: workspace.cancelRename()
        ColumnLayout {
            spacing: 12
            TextField {
                objectName: "renameField"
                Layout.preferredWidth: 280
                placeholderText: qsTr("Title")
                text: workspace.renameDraft
                onTextEdited: workspace.renameDraft = text
                onAccepted: workspace.commitRename()
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                Button { text: qsTr("Cancel"); onClicked: workspace.cancelRename() }
                Button { text: qsTr("Save"); highlighted: true; onClicked: workspace.commitRename() }
            }
        }
    }
}
