import QtQuick
import Tindrel.Components
import Tindrel.Intelligence.Reply

// A code block: its language above the code, long lines scrolling sideways.
Rectangle {
    id: card
    property string label
    property string source
    property var clock: null
    required property AIReplyInk inks
    readonly property alias copyButton: copy

    implicitHeight: content.implicitHeight + 20
    radius: 10
    color: inks.ink(0.06)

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
                objectName: "codeLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: card.label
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
                objectName: "codeText"
                text: card.source
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                font.family: "monospace"
                font.pixelSize: TindrelStyle.captionSize
                color: card.inks.primaryText
            }
        }
    }
}
