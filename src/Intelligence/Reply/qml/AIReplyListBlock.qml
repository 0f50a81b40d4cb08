import QtQuick
import Tindrel.Components
import Tindrel.Intelligence.Reply

// A bullet or numbered list: each item's marker beside its text, on the text's first baseline.
Column {
    id: list
    property var items: []
    property bool numbered: false
    property var links: null
    required property AIReplyInk inks

    spacing: 5
    Repeater {
        model: list.items
        delegate: Item {
            id: row
            required property var modelData
            width: list.width
            implicitHeight: Math.max(marker.implicitHeight, body.implicitHeight)
            TindrelText {
                id: marker
                text: row.modelData.marker
                color: list.inks.secondaryText
                font.pixelSize: list.numbered ? TindrelStyle.calloutSize : TindrelStyle.bodySize
                font.weight: list.numbered ? Font.Medium : Font.DemiBold
                // The marker sits on the first line's baseline of the item.
                y: body.y + body.topPadding + bodyMetrics.ascent - markerMetrics.ascent
                FontMetrics { id: markerMetrics; font: marker.font }
            }
            AIReplyRichText {
                id: body
                x: marker.implicitWidth + 8
                width: row.width - x
                markdown: row.modelData.text
                lineSpacing: 2
                links: list.links
                inks: list.inks
                FontMetrics { id: bodyMetrics; font: body.font }
            }
        }
    }
}
