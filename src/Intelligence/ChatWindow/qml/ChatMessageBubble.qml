import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Intelligence.Reply

// One message of the open conversation: the student's on a tinted bubble at the trailing edge,
// the assistant's as open text beside its symbol, with the web sources it used underneath.
Item {
    id: bubble
    /** {role, text, reasoning, sources}, or the streaming reply's object whose text changes in place. */
    property var message: ({})
    property Item view
    /** Where the bubble sits in the message list's content; the list's host sets it. */
    property real listY: 0
    // The stretch of the list on screen, in the bubble's coordinates, with a margin either side.
    // It moves in whole steps, so the blocks look again at whether they are drawn only when the
    // list has scrolled a step, not on each streamed chunk.
    readonly property real shownStep: 512
    readonly property real shownTop: view && view.messageList
        ? Math.floor((view.messageList.contentY - listY) / shownStep) * shownStep - shownStep : -Infinity
    readonly property real shownBottom: view && view.messageList
        ? shownTop + Math.ceil(view.messageList.height / shownStep) * shownStep + 3 * shownStep : Infinity
    readonly property bool isUser: message && message.role === "user"
    readonly property var sources: message && message.sources ? message.sources : []
    implicitHeight: row.implicitHeight
    height: implicitHeight

    // Plain geometry rather than layouts: a wrapping reply's height follows its width at once.
    Item {
        id: row
        width: parent.width
        implicitHeight: bubble.isUser ? fill.height : Math.max(16, column.height)
        TindrelSymbol { visible: !bubble.isUser; name: "sparkles"; size: 15; color: bubble.view.accent; y: 2 }
        Rectangle {
            id: fill
            visible: bubble.isUser
            anchors.right: parent.right
            width: Math.min(userReply.plainTextWidth + 26, bubble.width - 36)
            height: userReply.height + 16
            radius: 14
            color: bubble.view.isEffectiveDark ? Qt.rgba(1, 1, 1, 0.12)
                                               : Qt.rgba(bubble.view.accent.r, bubble.view.accent.g, bubble.view.accent.b, 0.12)
            AIReplyContent {
                id: userReply
                dark: bubble.view.isEffectiveDark
                x: 13; y: 8
                width: parent.width - 26
                // The message itself, not a copy of its text: a long one is never carried in a script value.
                message: bubble.isUser ? bubble.message : null
            }
        }
        Column {
            id: column
            visible: !bubble.isUser
            x: 23
            width: parent.width - 33
            spacing: 8
            AIReplyContent {
                width: parent.width
                dark: bubble.view.isEffectiveDark
                shownTop: bubble.shownTop
                shownBottom: bubble.shownBottom
                message: bubble.isUser ? null : bubble.message
            }
            Column {
                objectName: "sourcesStrip"
                visible: !bubble.isUser && bubble.sources.length > 0
                width: parent.width
                topPadding: 2
                spacing: 5
                TindrelText { text: qsTr("Sources"); color: bubble.view.secondaryInk; font.pixelSize: TindrelStyle.captionSize; font.weight: Font.Medium }
                Flickable {
                    width: parent.width
                    height: chips.implicitHeight
                    contentWidth: chips.implicitWidth
                    flickableDirection: Flickable.HorizontalFlick
                    clip: true
                    Row {
                        id: chips
                        spacing: 6
                        Repeater {
                            model: bubble.sources
                            AbstractButton {
                                id: chip
                                required property var modelData
                                objectName: "sourceChip"
                                hoverEnabled: true
                                // The address as written: a tooltip's own text would read markup in it.
                                ToolTip {
                                    objectName: "sourceTip"
                                    visible: chip.hovered
                                    delay: 400
                                    text: chip.modelData.url
                                    contentItem: TindrelText { text: chip.modelData.url; font.pixelSize: TindrelStyle.captionSize; color: TindrelStyle.primaryText }
                                }
                                Accessible.name: modelData.title
                                implicitWidth: chipRow.implicitWidth + 18
                                implicitHeight: chipRow.implicitHeight + 10
                                onClicked: bubble.view.chat.openSource(modelData.url)
                                background: Rectangle {
                                    radius: height / 2
                                    color: TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 0.045)
                                    border.width: 1
                                    border.color: TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(0, 0, 0, 0.08)
                                }
                                contentItem: Item {
                                    Row {
                                        id: chipRow
                                        anchors.centerIn: parent
                                        spacing: 5
                                        TindrelSymbol { name: "globe"; size: 10.5; color: bubble.view.accent; anchors.verticalCenter: parent.verticalCenter }
                                        TindrelText { text: chip.modelData.title; color: bubble.view.ink; font.pixelSize: 12; font.weight: Font.Medium; elide: Text.ElideRight; width: Math.min(implicitWidth, 220); anchors.verticalCenter: parent.verticalCenter }
                                        TindrelText { text: chip.modelData.provider; color: bubble.view.secondaryInk; font.pixelSize: 11; anchors.verticalCenter: parent.verticalCenter }
                                        TindrelSymbol { name: "arrow.up.right"; size: 9; color: bubble.view.secondaryInk; opacity: chip.modelData.openable ? 1 : 0.4; anchors.verticalCenter: parent.verticalCenter }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
