import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Intelligence
import Tindrel.Intelligence.Settings
import Tindrel.Intelligence.ChatWindow
import Tindrel.Theme

// The assistant's conversation window. A host with a drawer of its own sets `hasDrawerToggle`
// and answers `workspaceDrawerToggle`; the floating panel sets `hasFloatingActions` and answers
// `toggleExpand` and `openMain` (each offered while `hasToggleExpand` / `hasOpenMain`) and
// `close`; the planning button shows when `hasPlanningSwitch`.
Item {
    id: root
    property string userName
    property var session: AIChatSession
    property bool hasDrawerToggle: false
    property bool isDrawerExpanded: false
    property bool isFloatingExpanded: false
    property bool hasPlanningSwitch: false
    property bool hasFloatingActions: false
    property bool hasOpenMain: true
    property bool hasToggleExpand: true
    /** The corner radius of the floating panel's glass, which the veil follows. */
    property real floatingCornerRadius: 28
    signal workspaceDrawerToggle()
    signal switchToPlanning()
    signal toggleExpand()
    signal openMain()
    signal close()
    implicitWidth: 720
    implicitHeight: 600

    // The floating panel is always dark; elsewhere the window follows the host's appearance.
    readonly property bool isEffectiveDark: hasFloatingActions || TindrelStyle.dark
    readonly property color accent: TindrelStyle.blue
    readonly property color ink: isEffectiveDark ? Qt.rgba(1, 1, 1, 0.88) : Qt.rgba(0, 0, 0, 0.85)
    readonly property color secondaryInk: isEffectiveDark ? Qt.rgba(1, 1, 1, 0.55) : Qt.rgba(0, 0, 0, 0.5)
    property bool showsFloatingSidebar: false
    readonly property alias chat: chatModel
    readonly property alias composerItem: composer
    readonly property alias messageList: list

    AIChatWindowModel {
        id: chatModel
        session: root.session
        services: TaskServices
        userName: root.userName
        floating: root.hasFloatingActions
        hasWorkspaceDrawer: root.hasDrawerToggle
    }

    function openModels() { modelSheet.open() }
    // The local-model settings opened at their folder import, or at the add-service sheet.
    function openModelImport() { modelSheet.openAt("import") }
    function openAddService() { modelSheet.openAt("service") }
    function startRename(threadID) {
        renameDialog.threadID = threadID
        renameField.text = chatModel.threadTitle(threadID)
        renameDialog.open()
    }
    function pickFile(kind) {
        fileDialog.isOCR = kind === "image"
        fileDialog.nameFilters = kind === "image" ? chatModel.imageFileFilters : chatModel.documentFileFilters
        fileDialog.open()
    }
    function dismissFloatingSidebar() { showsFloatingSidebar = false }

    // The floating panel's veil over the host's glass, following the panel's rounded corners.
    TindrelSiriObsidianVeil {
        objectName: "floatingVeil"
        anchors.fill: parent
        visible: root.hasFloatingActions
        cornerRadius: root.floatingCornerRadius
        reduceTransparency: Theme.reduceTransparency
    }

    ColumnLayout {
        id: pane
        anchors.fill: parent
        spacing: 0

        ChatHeader {
            Layout.fillWidth: true
            view: root
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: root.isEffectiveDark ? Qt.rgba(1, 1, 1, 0.10) : Qt.rgba(0, 0, 0, 0.08)
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                id: emptyState
                objectName: "emptyState"
                visible: chatModel.showsEmptyState
                anchors.centerIn: parent
                width: Math.min(parent.width - 40, 660)
                spacing: 16
                TindrelSymbol { Layout.alignment: Qt.AlignHCenter; name: "sparkles"; size: 34; color: root.accent }
                TindrelText {
                    objectName: "greeting"
                    Layout.alignment: Qt.AlignHCenter
                    text: chatModel.greeting
                    color: root.ink
                    font.pixelSize: 20
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                }
                ChatSetupCard {
                    objectName: "setupCard"
                    visible: chatModel.showsSetupPrompt
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    view: root
                }
                ColumnLayout {
                    visible: chatModel.researchChips.length > 0 && !chatModel.showsSetupPrompt
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 4
                    spacing: 8
                    TindrelText {
                        Layout.alignment: Qt.AlignHCenter
                        text: qsTr("Research study materials for your tasks")
                        color: root.secondaryInk
                        font.pixelSize: TindrelStyle.captionSize
                    }
                    Row {
                        Layout.alignment: Qt.AlignHCenter
                        spacing: 8
                        Repeater {
                            objectName: "researchChips"
                            model: chatModel.researchChips
                            ChatGlassButton {
                                required property var modelData
                                dark: root.isEffectiveDark
                                symbol: "globe"
                                symbolSize: 11
                                title: modelData.title
                                tint: root.ink
                                help: qsTr("Search public study resources for this task")
                                enabled: root.session && root.session.ready && !chatModel.replying
                                onClicked: chatModel.research(modelData.id)
                            }
                        }
                    }
                }
            }

            ListView {
                id: list
                objectName: "messageList"
                visible: !chatModel.showsEmptyState
                anchors.fill: parent
                clip: true
                spacing: 18
                topMargin: 20
                bottomMargin: 20
                model: chatModel.messages
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                delegate: ChatMessageBubble {
                    required property var modelData
                    x: Math.max(20, (list.width - width) / 2)
                    width: Math.min(720, list.width - 40)
                    listY: y
                    message: modelData
                    view: root
                }
                footer: Item {
                    width: list.width
                    height: streaming.visible ? streaming.height + 18 : progressRow.visible ? progressRow.height + 18
                          : listSetupCard.visible ? listSetupCard.height + 18 : 1
                    ChatMessageBubble {
                        id: streaming
                        objectName: "streamingBubble"
                        y: 18
                        x: Math.max(20, (list.width - width) / 2)
                        width: Math.min(720, list.width - 40)
                        visible: chatModel.streamingReply.shown
                        message: chatModel.streamingReply
                        view: root
                        listY: parent.y + y
                    }
                    ChatSetupCard {
                        id: listSetupCard
                        objectName: "listSetupCard"
                        y: 18
                        x: Math.max(20, (list.width - width) / 2)
                        width: Math.min(720, list.width - 40)
                        visible: chatModel.showsSetupPrompt && !chatModel.replying
                        view: root
                    }
                    Row {
                        id: progressRow
                        y: 18
                        x: Math.max(20, (list.width - Math.min(720, list.width - 40)) / 2)
                        spacing: 8
                        visible: chatModel.replying && !streaming.visible
                        BusyIndicator { width: 16; height: 16; running: visible }
                        TindrelText { objectName: "streamingStatus"; text: chatModel.streamingStatusLabel; color: root.secondaryInk; anchors.verticalCenter: parent.verticalCenter }
                    }
                }
                function toBottom() { Qt.callLater(function() { list.positionViewAtEnd() }) }
                onCountChanged: toBottom()
                Connections {
                    target: root.session
                    function onPartialChanged() { if (chatModel.replying) list.toBottom() }
                    function onPartialReasoningChanged() { if (chatModel.replying) list.toBottom() }
                    function onCurrentIDChanged() { list.toBottom() }
                }
            }
        }

        IntelligenceFeedback {
            visible: chatModel.webSearchNotice.length > 0
            Layout.fillWidth: true
            Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.bottomMargin: 4
            message: chatModel.webSearchNotice
            isError: false
        }
        RowLayout {
            visible: chatModel.replyError.length > 0
            Layout.fillWidth: true
            Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.bottomMargin: 4
            IntelligenceFeedback { objectName: "replyError"; Layout.fillWidth: true; message: chatModel.replyError; isError: true }
            Button { visible: !chatModel.isStorageError; text: qsTr("Local Model…"); onClicked: root.openModels() }
            Button {
                objectName: "setAsideButton"
                visible: chatModel.canSetAsideConversations
                text: qsTr("Set Aside and Start Over")
                onClicked: chatModel.setAsideConversations()
            }
        }
        IntelligenceFeedback {
            objectName: "storageNotice"
            visible: chatModel.storageNotice.length > 0
            Layout.fillWidth: true
            Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.bottomMargin: 4
            message: chatModel.storageNotice
            isError: false
        }
        IntelligenceFeedback {
            objectName: "attachmentError"
            visible: chatModel.attachmentError.length > 0
            Layout.fillWidth: true
            Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.bottomMargin: 4
            message: chatModel.attachmentError
            isError: true
        }
        TindrelText {
            objectName: "overLimitHint"
            visible: chatModel.overLimit
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Shorten this message before sending.")
            color: root.secondaryInk
            font.pixelSize: TindrelStyle.captionSize
        }
        ChatComposer {
            id: composer
            view: root
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(740, pane.width - 32)
            Layout.topMargin: 6
            Layout.bottomMargin: 14
        }
    }

    // A file dragged from the file manager onto the chat is read as the attach menu reads a picked one.
    DropArea {
        id: fileDrop
        objectName: "fileDrop"
        anchors.fill: pane
        keys: ["text/uri-list"]
        onEntered: drag => { drag.accepted = chatModel.acceptsDrop(drag.urls) }
        onDropped: drop => {
            if (chatModel.attachDropped(drop.urls))
                drop.acceptProposedAction()
        }
    }
    Rectangle {
        objectName: "dropHighlight"
        anchors.fill: pane
        anchors.margins: 8
        visible: fileDrop.containsDrag
        radius: 16
        color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.08)
        border.width: 2
        border.color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.6)
        TindrelText {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 32)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Drop a PDF, text file or picture to read its text")
            color: root.accent
            font.pixelSize: TindrelStyle.bodySize
            font.weight: Font.Medium
        }
    }

    ChatFloatingSidebar {
        anchors.fill: parent
        view: root
        visible: root.hasFloatingActions && root.showsFloatingSidebar
    }

    Component.onCompleted: chatModel.appear()

    TindrelFileDialog {
        id: fileDialog
        property bool isOCR: false
        fileMode: TindrelFileDialog.OpenFile
        onAccepted: chatModel.attachFile(selectedFile, isOCR)
    }

    TindrelSheet {
        id: modelSheet
        objectName: "modelSheet"
        property string pendingStart: ""
        function openAt(place) { pendingStart = place; open() }
        onContentMade: item => { item.start(pendingStart); pendingStart = "" }
        minimumWidth: 500
        minimumHeight: 380
        idealWidth: 600
        idealHeight: 480
        content: IntelligenceModelSheet { onDismissed: modelSheet.close() }
    }

    // The rename alert: the title, one field holding the conversation's title, Save and Cancel.
    Dialog {
        id: renameDialog
        objectName: "renameDialog"
        property string threadID
        title: qsTr("Rename Conversation")
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 40 : 320, 320)
        modal: true
        padding: 20
        topPadding: 18
        closePolicy: Popup.CloseOnEscape
        focus: true
        onOpened: { renameField.forceActiveFocus(); renameField.selectAll() }
        Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.25) }
        background: Rectangle {
            radius: 14
            color: TindrelStyle.dark ? "#2c2c2e" : "#f6f6f6"
            border.width: 0.75
            border.color: TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.16) : Qt.rgba(0, 0, 0, 0.12)
        }
        header: null
        contentItem: ColumnLayout {
            spacing: 12
            TindrelText {
                Layout.fillWidth: true
                text: renameDialog.title
                font.pixelSize: TindrelStyle.headlineSize
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            TextField {
                id: renameField
                objectName: "renameField"
                Layout.fillWidth: true
                placeholderText: qsTr("Title")
                color: TindrelStyle.ink
                placeholderTextColor: TindrelStyle.secondaryText
                selectByMouse: true
                leftPadding: 8; rightPadding: 8
                Accessible.name: placeholderText
                onAccepted: renameDialog.accept()
                background: Rectangle {
                    implicitHeight: 30
                    radius: 7
                    color: TindrelStyle.controlBackground
                    border.width: renameField.activeFocus ? 2 : 1
                    border.color: renameField.activeFocus ? TindrelStyle.focusRing : TindrelStyle.quaternaryFill
                }
            }
        }
        footer: DialogButtonBox {
            padding: 20
            topPadding: 0
            alignment: Qt.AlignRight
            background: null
            Button { text: qsTr("Save"); highlighted: true; DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole }
            Button { text: qsTr("Cancel"); DialogButtonBox.buttonRole: DialogButtonBox.RejectRole }
        }
        onAccepted: chatModel.renameThread(threadID, renameField.text)
    }
}
