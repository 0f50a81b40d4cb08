import QtQuick
import Tindrel.Components
import Tindrel.Intelligence.Reply

// A quote: an accent bar as tall as the text, on a faint rounded ground.
Rectangle {
    id: quote
    property string markdown
    property var links: null
    required property AIReplyInk inks

    implicitHeight: body.implicitHeight + 14
    radius: 8
    color: inks.ink(0.05)
    Rectangle {
        x: 10; y: 7
        width: 3
        height: body.height
        radius: 1.5
        color: Qt.rgba(quote.inks.accent.r, quote.inks.accent.g, quote.inks.accent.b, 0.75)
    }
    AIReplyRichText {
        id: body
        x: 23; y: 7
        width: quote.width - 33
        markdown: quote.markdown
        lineSpacing: 2
        links: quote.links
        inks: quote.inks
        font.pixelSize: TindrelStyle.calloutSize
        color: quote.inks.secondaryText
    }
}
