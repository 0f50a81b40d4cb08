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
    /** False while the block is scrolled out of sight: then it holds only its height. */
    property bool drawn: true
    /** The body font's average character width and line height, for a paragraph not yet laid out. */
    property real characterWidth: 0
    property real lineHeight: 0
    /** What a paragraph adds between its lines. */
    readonly property real proseLineSpacing: 3

    objectName: "block-" + kind
    implicitHeight: loader.item ? loader.item.implicitHeight + loader.y + bottomPadding : keptHeight
    // Out of sight a block keeps no laid-out text, which for every block of a long reply would
    // grow memory with the reply. Its height holds its place: as last measured (at another width,
    // scaled by the area the text covered), or for a paragraph never shown, estimated from the
    // font; either is measured again once the block comes into sight.
    property real measuredHeight: 0
    property real measuredWidth: 0
    readonly property bool flows: kind === "prose" || kind === "blockquote"
    readonly property bool estimated: kind === "prose" && characterWidth > 0 && lineHeight > 0
    readonly property real keptHeight: width <= 0 ? 0
        : measuredWidth > 0 ? Math.ceil(flows ? measuredHeight * measuredWidth / width : measuredHeight)
        : estimated ? Math.ceil(blockText.length * characterWidth / width) * (lineHeight + proseLineSpacing) : 0
    function measure() {
        if (loader.item && width > 0) {
            measuredHeight = loader.item.implicitHeight + loader.y + bottomPadding
            measuredWidth = width
        }
    }
    onImplicitHeightChanged: measure()
    onWidthChanged: measure()
    // Made or let go after the change of `drawn`, not within it: the block's height, which
    // `drawn` reads, changes with what is made.
    property bool made: false
    function follow() {
        made = drawn || (measuredWidth <= 0 && !estimated)
    }
    onDrawnChanged: following.restart()
    // Placed first: a block added to a reply on screen is placed at once, but every block of a
    // reply made whole sits at the top, in sight, until the column places them after it is made.
    // Those wait for that, or they would all be made for that moment.
    Component.onCompleted: {
        if (parent && parent.forceLayout)
            parent.forceLayout()
        if (index === 0 || y > 0)
            follow()
        else
            following.restart()
    }
    // A timer of the block's own, which goes with it (a call queued elsewhere would outlive it).
    Timer {
        id: following
        interval: 0
        onTriggered: block.follow()
    }
    readonly property real topPadding: kind === "heading" ? (level <= 2 ? 4 : 2) : kind === "divider" ? 2 : 0
    readonly property real bottomPadding: kind === "divider" ? 2 : 0

    Loader {
        id: loader
        y: block.topPadding
        width: block.width
        // Other kinds are made once to be measured; none is kept out of sight.
        active: block.made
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
            lineSpacing: block.kind === "prose" ? block.proseLineSpacing : 0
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
