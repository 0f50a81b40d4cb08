import QtQuick
import Tindrel.Components
import Tindrel.Intelligence.Reply

// Display maths shown as its source, monospaced, never typeset.
Rectangle {
    id: card
    property string source
    property var clock: null
    required property AIReplyInk inks
    readonly property alias copyButton: copy

    function ink(opacity) { return inks.ink(opacity) }

    implicitHeight: content.implicitHeight + 20
    radius: 10
    color: ink(0.06)
    border.width: 1
    border.color: ink(0.1)

    Column {
        id: content
        x: 10; y: 10
        width: card.width - 20
        spacing: 6
        Item {
            width: parent.width
            height: Math.max(title.implicitHeight, copy.implicitHeight)
            TindrelText {
                id: title
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Formula")
                font.pixelSize: TindrelStyle.caption2Size
                font.weight: Font.DemiBold
                color: card.inks.secondaryText
            }
            CopyBlockButton { id: copy; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; value: card.source; clock: card.clock; inks: card.inks }
        }
        Flickable {
            width: parent.width
            height: body.implicitHeight
            contentWidth: body.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentWidth > width
            clip: true
            TextEdit {
                id: body
                objectName: "mathSource"
                text: card.source
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                font.family: "monospace"
                font.pixelSize: TindrelStyle.calloutSize
                color: card.inks.primaryText
            }
        }
    }
}
