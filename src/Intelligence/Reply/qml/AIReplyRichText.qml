import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.Intelligence.Reply

// One block's inline Markdown as selectable, read-only text. Runs are written into the document
// by C++; a link opens only through `links`, which refuses anything but http and https.
TextEdit {
    id: edit
    property string markdown
    property real lineSpacing: 0
    property AIReplyContentState links: null
    required property AIReplyInk inks

    readOnly: true
    selectByMouse: true
    textFormat: TextEdit.PlainText
    wrapMode: TextEdit.Wrap
    color: inks.primaryText
    selectionColor: Qt.rgba(inks.accent.r, inks.accent.g, inks.accent.b, 0.35)
    selectedTextColor: color
    font.pixelSize: TindrelStyle.bodySize

    AIReplyInlineDocument {
        document: edit.textDocument
        source: edit.markdown
        lineSpacing: edit.lineSpacing
        linkColor: edit.inks.accent
        codeBackground: edit.inks.ink(0.07)
    }

    onLinkActivated: link => { if (edit.links) edit.links.openLink(link) }

    HoverHandler { cursorShape: edit.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor }
    // A link's target shows before it is opened; made only while a link is hovered, as every
    // table cell is one of these texts.
    Loader {
        active: edit.hoveredLink !== ""
        sourceComponent: ToolTip {
            objectName: "linkTarget"
            parent: edit
            visible: true
            delay: 300
            text: edit.hoveredLink
            contentItem: TindrelText { text: edit.hoveredLink; font.pixelSize: TindrelStyle.captionSize; color: TindrelStyle.primaryText }
        }
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
