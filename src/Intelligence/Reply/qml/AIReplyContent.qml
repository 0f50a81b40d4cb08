import QtQuick
import Tindrel.Components
import Tindrel.Intelligence.Reply

// One chat message inside its bubble. `message` carries `role` ("user" or "assistant"), `text`
// and an optional `reasoning`. A user's text shows as typed; an assistant's reply shows its
// reasoning behind a disclosure and then its blocks, parsed again on every change of the text
// (each streamed chunk), with only the changed blocks redrawn. The host sets the width.
Column {
    id: root
    property var message: ({ role: "assistant", text: "", reasoning: "" })
    property alias isReasoningExpanded: reasoningSection.expanded
    /** The clock of the copy buttons' confirmation; a timer when unset. */
    property var clock: null
    /** Draws in the dark palette whatever the window's theme: a host on an always-dark ground sets it. */
    property bool dark: TindrelStyle.dark
    readonly property AIReplyInk inks: AIReplyInk { dark: root.dark }
    readonly property AIReplyContentState replyState: contentState
    /** The width a user's text takes on unwrapped lines: a bubble sizes itself to it. */
    readonly property real plainTextWidth: contentState.isUser ? Math.ceil(plainMeasure.implicitWidth) + 1 : 0
    /**
     * The stretch of the reply a host shows, in this item's coordinates: blocks wholly outside it
     * keep their place and size but are not drawn, so a long reply scrolled past costs a frame
     * nothing. A host that scrolls sets it; the whole reply is drawn otherwise.
     */
    property real shownTop: -Infinity
    property real shownBottom: Infinity

    spacing: 10

    AIReplyContentState { id: contentState; message: root.message }

    AIReplyReasoning {
        id: reasoningSection
        objectName: "reasoning"
        width: root.width
        visible: contentState.hasReasoning
        reasoning: contentState.reasoning
        inks: root.inks
    }

    TextEdit {
        id: userText
        objectName: "userText"
        visible: contentState.isUser
        width: root.width
        text: contentState.plainText
        textFormat: TextEdit.PlainText
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        color: root.inks.primaryText
        font.pixelSize: TindrelStyle.bodySize
    }

    // A wrapping TextEdit reports the width it was given, never the text's own: measure it apart.
    Text {
        id: plainMeasure
        visible: false
        text: contentState.isUser ? contentState.plainText : ""
        textFormat: Text.PlainText
        font: userText.font
    }

    // What a paragraph out of sight takes before it is first laid out.
    FontMetrics {
        id: bodyMetrics
        font.pixelSize: TindrelStyle.bodySize
    }

    Repeater {
        model: contentState.blocks
        delegate: AIReplyBlockView {
            width: root.width
            drawn: y + height >= root.shownTop && y <= root.shownBottom
            characterWidth: bodyMetrics.averageCharacterWidth
            lineHeight: bodyMetrics.lineSpacing
            links: contentState
            inks: root.inks
            clock: root.clock
        }
    }
}
