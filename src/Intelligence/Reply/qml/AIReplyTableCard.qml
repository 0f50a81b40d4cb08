import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.Intelligence.Reply

// A table: a title bar with the Markdown copy, then the grid, as wide as its columns, scrolling
// sideways when wider than the card.
Item {
    id: card
    property var headers: []
    property var alignments: []
    property var rows: []
    property var columnWidths: []
    property string copyValue
    property var links: null
    property var clock: null
    required property AIReplyInk inks
    readonly property real gridWidth: columnWidths.reduce((sum, width) => sum + width, 0)
    readonly property alias copyButton: copy

    function ink(opacity) { return inks.ink(opacity) }
    function placement(column) {
        const a = column < alignments.length ? alignments[column] : 0
        return a === 1 ? TextEdit.AlignHCenter : a === 2 ? TextEdit.AlignRight : TextEdit.AlignLeft
    }

    implicitHeight: content.implicitHeight

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: card.ink(0.045)
    }

    Column {
        id: content
        width: card.width
        Item {
            width: parent.width
            height: titleRow.height + 14
            // The title bar's ground, rounded only where it meets the card's corners.
            Item {
                anchors.fill: parent
                clip: true
                Rectangle { width: parent.width; height: parent.height + 12; radius: 12; color: card.ink(0.06) }
            }
            Item {
                id: titleRow
                x: 12; y: 7
                width: parent.width - 24
                height: Math.max(title.implicitHeight, copy.implicitHeight)
                TindrelText {
                    id: title
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Table")
                    font.pixelSize: TindrelStyle.caption2Size
                    font.weight: Font.DemiBold
                    color: card.inks.secondaryText
                }
                CopyBlockButton {
                    id: copy
                    inks: card.inks
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    value: card.copyValue
                    clock: card.clock
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: card.ink(0.12) }
        Flickable {
            id: scroller
            width: parent.width
            height: grid.height + (bar.visible ? bar.height : 0)
            contentWidth: grid.width
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentWidth > width
            clip: true
            ScrollBar.horizontal: ScrollBar { id: bar; policy: scroller.contentWidth > scroller.width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }
            Column {
                id: grid
                objectName: "tableGrid"
                width: card.gridWidth
                Rectangle {
                    width: card.gridWidth
                    height: headerCells.height
                    color: card.ink(0.08)
                    Row {
                        id: headerCells
                        property bool header: true
                        property var cells: card.headers
                        Repeater { model: card.headers.length; delegate: cell }
                    }
                }
                Repeater {
                    model: card.rows
                    delegate: Column {
                        id: bodyRow
                        required property var modelData
                        required property int index
                        Rectangle { width: card.gridWidth; height: 1; color: card.ink(0.12) }
                        Rectangle {
                            width: card.gridWidth
                            height: cells.height
                            color: bodyRow.index % 2 === 1 ? card.ink(0.03) : "transparent"
                            Row {
                                id: cells
                                property bool header: false
                                property var cells: bodyRow.modelData
                                Repeater { model: card.headers.length; delegate: cell }
                            }
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: card.ink(0.14)
    }

    Component {
        id: cell
        Item {
            id: cellItem
            required property int index
            readonly property bool header: parent ? parent.header : false
            readonly property int column: index
            width: card.columnWidths[column] || 88
            implicitHeight: body.implicitHeight + (header ? 18 : 16)
            height: implicitHeight
            AIReplyRichText {
                id: body
                x: 12
                y: cellItem.header ? 9 : 8
                width: cellItem.width - 24
                markdown: cellItem.parent && cellItem.parent.cells ? (cellItem.parent.cells[cellItem.column] || "") : ""
                links: card.links
                inks: card.inks
                horizontalAlignment: card.placement(cellItem.column)
                font.pixelSize: TindrelStyle.captionSize
                font.weight: cellItem.header ? Font.DemiBold : Font.Normal
                color: cellItem.header ? card.inks.primaryText : card.ink(0.92)
            }
            Rectangle {
                visible: cellItem.column < card.headers.length - 1
                anchors.right: parent.right
                width: 1
                height: cellItem.parent ? cellItem.parent.height : cellItem.height
                color: card.ink(cellItem.header ? 0.1 : 0.08)
            }
        }
    }
}
