import QtQuick
import Tindrel.Components

// A quote: an accent bar as tall as the text, on a faint rounded ground.
Rectangle {
    id: quote
    property string markdown
    property var links: null

    implicitHeight: body.implicitHeight + 14
    radius: 8
    color: Qt.rgba(TindrelStyle.ink.r, TindrelStyle.ink.g, TindrelStyle.ink.b, 0.05)
    Rectangle {
        x: 10; y: 7
        width: 3
        height: body.height
        radius: 1.5
        color: Qt.rgba(TindrelStyle.blue.r, TindrelStyle.blue.g, TindrelStyle.blue.b, 0.75)
    }
    AIReplyRichText {
        id: body
        x: 23; y: 7
        width: quote.width - 33
        markdown: quote.markdown
        lineSpacing: 2
        links: quote.links
        font.pixelSize: TindrelStyle.calloutSize
        color: TindrelStyle.secondaryText
    }
}
