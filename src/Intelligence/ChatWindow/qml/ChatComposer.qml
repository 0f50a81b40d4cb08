import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Tindrel.Components

// The input card at the foot of the window: the recognition status or the attachment banner, the
// input and a bar of controls that ends in the send/stop button. A narrow card first drops the
// statistics pill, then the context badge (as soon as the chips before it would cut their
// labels; its modes stay in the + menu); below 360 the mode buttons keep only their symbols.
Item {
    id: composer
    property Item view
    readonly property var chat: view.chat
    readonly property bool dark: view.isEffectiveDark
    readonly property alias editor: input
    readonly property alias sendButton: send
    readonly property bool showsStatistics: width >= 560
    // The badge is the control least often changed: it gives way before the web-search and
    // model chips would have to cut their labels, as in the floating panel's compact width.
    readonly property real naturalBarWidth: attach.implicitWidth + webChip.implicitWidth + 6 + modelChip.implicitWidth
                                            + 4 + contextChip.implicitWidth + send.implicitWidth + 4 * bottomBar.spacing
    readonly property bool showsContextBadge: width >= 420 && naturalBarWidth <= width - 2 * (view.hasFloatingActions ? 0 : 4) - 20
    readonly property bool compact: width < 360
    implicitHeight: card.implicitHeight + (view.hasFloatingActions ? 0 : 8)

    // The card's shadow, kept in the floating panel too (there it follows the inner card, the
    // outer one being invisible): a blur of 10 drawn 3 below, deeper in the dark appearance.
    RectangularGlow {
        objectName: "composerShadow"
        z: -1
        y: 3
        width: composer.width
        height: composer.height
        glowRadius: 5
        spread: 0
        cornerRadius: (composer.view.hasFloatingActions ? 20 : 24) + glowRadius
        color: Qt.rgba(0, 0, 0, composer.dark ? 0.24 : 0.05)
    }
    Rectangle {
        // The outer card; the floating panel draws none.
        anchors.fill: parent
        radius: 24
        visible: !composer.view.hasFloatingActions
        color: composer.dark ? Qt.rgba(1, 1, 1, 0.05) : Qt.rgba(0, 0, 0, 0.025)
        border.width: 1
        border.color: composer.dark ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(0, 0, 0, 0.085)
    }
    Rectangle {
        id: card
        x: composer.view.hasFloatingActions ? 0 : 4
        y: x
        width: parent.width - 2 * x
        implicitHeight: column.implicitHeight
        height: implicitHeight
        radius: 20
        color: composer.dark ? "#232427" : "#ffffff"
        border.width: 1
        border.color: composer.dark ? Qt.rgba(1, 1, 1, input.isFocused ? 0.28 : 0.15) : Qt.rgba(0, 0, 0, input.isFocused ? 0.2 : 0.1)

        ColumnLayout {
            id: column
            width: parent.width
            spacing: 8

            RowLayout {
                objectName: "extractingRow"
                visible: composer.chat.isExtractingAttachment
                Layout.leftMargin: 14; Layout.rightMargin: 14; Layout.topMargin: 10
                spacing: 8
                BusyIndicator { implicitWidth: 16; implicitHeight: 16; running: visible }
                TindrelText { text: qsTr("Recognizing text locally (Tesseract OCR)…"); color: composer.view.secondaryInk; font.pixelSize: TindrelStyle.captionSize }
            }
            Rectangle {
                objectName: "attachmentBanner"
                visible: composer.chat.hasAttachment && !composer.chat.isExtractingAttachment
                Layout.fillWidth: true
                Layout.leftMargin: 12; Layout.rightMargin: 12; Layout.topMargin: 10
                implicitHeight: bannerRow.implicitHeight + 14
                radius: 10
                color: composer.dark ? Qt.rgba(1, 1, 1, 0.07) : Qt.rgba(0, 0, 0, 0.04)
                RowLayout {
                    id: bannerRow
                    anchors.fill: parent
                    anchors.leftMargin: 10; anchors.rightMargin: 10; anchors.topMargin: 7; anchors.bottomMargin: 7
                    spacing: 8
                    TindrelSymbol { name: composer.chat.attachmentIsOCR ? "text.viewfinder" : "doc.text"; size: 13; color: composer.view.accent }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        RowLayout {
                            spacing: 6
                            TindrelText { objectName: "attachmentName"; text: composer.chat.attachmentName; color: composer.view.ink; font.pixelSize: 12; font.weight: Font.Medium; elide: Text.ElideMiddle; Layout.maximumWidth: 240 }
                            TindrelText { objectName: "attachmentCount"; text: composer.chat.attachmentCount; color: composer.view.secondaryInk; font.pixelSize: 11 }
                        }
                        TindrelText { Layout.fillWidth: true; text: composer.chat.attachmentPreview; color: composer.view.secondaryInk; font.pixelSize: 11; elide: Text.ElideRight; maximumLineCount: 1 }
                    }
                    Button {
                        id: copyButton
                        objectName: "copyAttachment"
                        property bool copied: false
                        text: copied ? qsTr("Copied") : qsTr("Copy Text")
                        icon.source: Symbols.url(copied ? "checkmark" : "doc.on.doc")
                        icon.width: 11; icon.height: 11
                        font.pixelSize: 11
                        font.weight: Font.Medium
                        padding: 4; leftPadding: 8; rightPadding: 8
                        onClicked: { composer.chat.copyAttachmentText(); copied = true; copiedTimer.restart() }
                        Timer { id: copiedTimer; interval: 1800; onTriggered: copyButton.copied = false }
                    }
                    AbstractButton {
                        objectName: "removeAttachment"
                        implicitWidth: 18; implicitHeight: 18
                        hoverEnabled: true
                        ToolTip.visible: hovered
                        ToolTip.text: qsTr("Remove Attachment")
                        Accessible.name: qsTr("Remove Attachment")
                        onClicked: composer.chat.removeAttachment()
                        contentItem: Item { TindrelSymbol { anchors.centerIn: parent; name: "xmark.circle.fill"; size: 13; color: composer.view.secondaryInk } }
                    }
                }
            }

            ChatComposerEditor {
                id: input
                Layout.fillWidth: true
                Layout.leftMargin: 14; Layout.rightMargin: 14; Layout.bottomMargin: 6
                Layout.topMargin: composer.chat.hasAttachment || composer.chat.isExtractingAttachment ? 4 : 12
                dark: composer.dark
                text: composer.chat.draft
                placeholder: qsTr("Ask anything about your tasks or study…")
                focusToken: composer.chat.editorFocusToken
                canSendText: function(value) { return composer.chat.canSendPayload(value) }
                sendText: function(value) { return composer.chat.send(value) }
                onEdited: function(value) { composer.chat.draft = value }
            }

            RowLayout {
                id: bottomBar
                objectName: "composerBottomBar"
                Layout.fillWidth: true
                Layout.leftMargin: 10; Layout.rightMargin: 10; Layout.bottomMargin: 10
                spacing: 8

                ChatGlassButton {
                    id: attach
                    objectName: "attachButton"
                    Layout.minimumWidth: implicitWidth
                    implicitWidth: 28; implicitHeight: 28
                    symbol: "plus"; symbolSize: 14; dark: composer.dark
                    tint: composer.view.secondaryInk
                    enabled: !composer.chat.isExtractingAttachment
                    help: qsTr("OCR Image or Extract File Text (text-only model)")
                    Accessible.name: qsTr("OCR Image or Extract File Text")
                    onClicked: attachMenu.popup(attach, 0, -attachMenu.implicitHeight - 4)
                    Menu {
                        id: attachMenu
                        objectName: "attachMenu"
                        MenuItem { text: qsTr("OCR Text from Image…"); icon.source: Symbols.url("text.viewfinder"); onTriggered: composer.view.pickFile("image") }
                        MenuItem { text: qsTr("OCR Image from Clipboard"); icon.source: Symbols.url("doc.on.clipboard"); onTriggered: composer.chat.attachClipboardImage() }
                        MenuSeparator {}
                        MenuItem { text: qsTr("Extract Text from PDF / File…"); icon.source: Symbols.url("doc.text"); onTriggered: composer.view.pickFile("document") }
                        MenuSeparator { visible: researchMenu.shown; height: visible ? implicitHeight : 0 }
                        Menu {
                            id: researchMenu
                            objectName: "researchMenu"
                            readonly property bool shown: composer.chat.researchMenuTasks.length > 0
                            title: qsTr("Research a Task")
                            Repeater {
                                model: composer.chat.researchMenuTasks
                                MenuItem {
                                    id: researchItem
                                    required property var modelData
                                    text: modelData.menuTitle
                                    // Task titles are the student's own text: never read as markup.
                                    contentItem: TindrelText {
                                        text: researchItem.text
                                        font: researchItem.font
                                        color: researchItem.palette.windowText
                                        elide: Text.ElideRight
                                        verticalAlignment: Text.AlignVCenter
                                    }
                                    onTriggered: composer.chat.research(modelData.id)
                                }
                            }
                        }
                        // The context modes, here while the bar has no room for their badge.
                        MenuSeparator { visible: !composer.showsContextBadge; height: visible ? implicitHeight : 0 }
                        Repeater {
                            model: composer.chat.contextModes
                            MenuItem {
                                required property var modelData
                                objectName: "contextMenuItem"
                                visible: !composer.showsContextBadge
                                height: visible ? implicitHeight : 0
                                text: modelData.title
                                // The list is made anew whenever the mode changes, so a click never leaves
                                // the check state apart from the chosen mode.
                                checkable: true
                                checked: modelData.selected
                                icon.source: Symbols.url(contextChip.symbolFor(modelData.raw, true))
                                onTriggered: composer.chat.contextModeRaw = modelData.raw
                            }
                        }
                        MenuSeparator { visible: !composer.view.hasDrawerToggle; height: visible ? implicitHeight : 0 }
                        MenuItem {
                            visible: !composer.view.hasDrawerToggle
                            height: visible ? implicitHeight : 0
                            text: qsTr("New Conversation")
                            icon.source: Symbols.url("square.and.pencil")
                            onTriggered: composer.chat.newConversation(true)
                        }
                        // A menu cannot hide a submenu; it is taken out while there is nothing to research.
                        Component.onCompleted: syncResearch()
                        function syncResearch() {
                            const index = 5
                            if (researchMenu.shown && attachMenu.menuAt(index) !== researchMenu)
                                attachMenu.insertMenu(index, researchMenu)
                            else if (!researchMenu.shown && attachMenu.menuAt(index) === researchMenu)
                                attachMenu.takeMenu(index)
                        }
                        Connections {
                            target: researchMenu
                            function onShownChanged() { attachMenu.syncResearch() }
                        }
                    }
                }
                // The web-search toggle and the model capsule read as one group; the capsule gives
                // way first on a narrow card (its name truncates), then the toggle's title.
                // (A layout shrinks only what fills: each capsule fills up to its natural width.)
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    ChatModePopup {
                        id: webChip
                        kind: "webSearch"
                        view: composer.view
                        compact: composer.compact
                        Layout.fillWidth: true
                        Layout.minimumWidth: minimumWidth
                        Layout.maximumWidth: implicitWidth
                    }
                    ChatModelPicker {
                        id: modelChip
                        view: composer.view
                        compact: composer.compact
                        Layout.fillWidth: true
                        Layout.minimumWidth: minimumWidth
                        Layout.maximumWidth: implicitWidth
                    }
                }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 4 }
                ChatStatisticsPill {
                    visible: composer.showsStatistics
                    view: composer.view
                    Layout.minimumWidth: implicitWidth
                }
                Item { visible: composer.showsStatistics; Layout.fillWidth: true; Layout.minimumWidth: 4 }
                ChatModePopup {
                    id: contextChip
                    kind: "context"
                    visible: composer.showsContextBadge
                    view: composer.view
                    Layout.fillWidth: true
                    Layout.minimumWidth: minimumWidth
                    Layout.maximumWidth: implicitWidth
                }
                AbstractButton {
                    id: send
                    objectName: "sendButton"
                    Layout.minimumWidth: 32
                    implicitWidth: 32; implicitHeight: 32
                    enabled: composer.chat.replying || composer.chat.canSend
                    Accessible.name: composer.chat.replying ? qsTr("Stop") : qsTr("Send")
                    onClicked: composer.chat.replying ? composer.chat.stop() : composer.chat.send()
                    background: Rectangle {
                        radius: 16
                        color: composer.chat.replying ? (composer.dark ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(0, 0, 0, 0.08))
                             : composer.chat.canSend ? composer.view.accent
                             : (composer.dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.07))
                    }
                    contentItem: Item {
                        Rectangle { visible: composer.chat.replying; anchors.centerIn: parent; width: 11; height: 11; radius: 3; color: Qt.rgba(0.9, 0.27, 0.25, 1) }
                        TindrelSymbol { visible: !composer.chat.replying; anchors.centerIn: parent; name: "arrow.up"; size: 13; color: composer.chat.canSend ? "white" : composer.view.secondaryInk }
                    }
                }
            }
        }
    }
}
