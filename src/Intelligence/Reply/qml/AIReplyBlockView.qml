import QtQuick
import Tindrel.Components
import Tindrel.Intelligence.Reply

// One block of a reply, drawn by its kind; a row's roles update in place while a reply streams.
Item {
    id: block
    required property int index
    required property string kind
    required property string blockText
    required property int level
    required property var items
    required property string label
    required property string displayText
    required property string copyValue
    required property var headers
    required property var alignments
    required property var rows
    required property var columnWidths
    property AIReplyContentState links: null
    required property AIReplyInk inks
    property var clock: null
    /** False while the block is scrolled out of sight: laid out, but not drawn. */
    property bool drawn: true

    objectName: "block-" + kind
    implicitHeight: loader.item ? loader.item.implicitHeight + loader.y + bottomPadding : 0
    readonly property real topPadding: kind === "heading" ? (level <= 2 ? 4 : 2) : kind === "divider" ? 2 : 0
    readonly property real bottomPadding: kind === "divider" ? 2 : 0

    Loader {
        id: loader
        y: block.topPadding
        width: block.width
        visible: block.drawn
        sourceComponent: {
            switch (block.kind) {
            case "prose":
            case "heading": return richText
            case "bulletList":
            case "numberedList": return list
            case "blockquote": return quote
            case "table": return table
            case "mathBlock": return math
            case "code": return code
            default: return divider
            }
        }
    }

    Component {
        id: richText
        AIReplyRichText {
            markdown: block.blockText
            links: block.links
            inks: block.inks
            lineSpacing: block.kind === "prose" ? 3 : 0
            font.pixelSize: block.kind !== "heading" ? TindrelStyle.bodySize
                          : block.level === 1 ? TindrelStyle.title3Size
                          : block.level === 2 ? TindrelStyle.headlineSize : TindrelStyle.subheadlineSize
            font.weight: block.kind !== "heading" ? Font.Normal : block.level === 2 ? Font.Bold : Font.DemiBold
        }
    }
    Component {
        id: list
        AIReplyListBlock { items: block.items; numbered: block.kind === "numberedList"; links: block.links; inks: block.inks }
    }
    Component {
        id: quote
        AIReplyQuoteBlock { markdown: block.blockText; links: block.links; inks: block.inks }
    }
    Component {
        id: table
        AIReplyTableCard {
            headers: block.headers; alignments: block.alignments; rows: block.rows
            columnWidths: block.columnWidths; copyValue: block.copyValue
            links: block.links; clock: block.clock; inks: block.inks
        }
    }
    Component {
        id: math
        AIReplyMathCard { source: block.displayText; clock: block.clock; inks: block.inks }
    }
    Component {
        id: code
        AIReplyCodeCard { label: block.label; source: block.displayText; clock: block.clock; inks: block.inks }
    }
    Component {
        id: divider
        Rectangle {
            implicitHeight: 1
            color: block.inks.ink(0.35 * 0.3)
        }
    }
}
