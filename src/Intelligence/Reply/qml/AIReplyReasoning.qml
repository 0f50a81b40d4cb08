import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.Intelligence.Reply

// The model's reasoning behind a disclosure, closed when it first shows.
Rectangle {
    id: section
    property string reasoning
    property bool expanded: false
    required property AIReplyInk inks

    function ink(opacity) { return inks.ink(opacity) }

    implicitWidth: content.implicitWidth + 20
    implicitHeight: content.implicitHeight + 14
    radius: 10
    color: ink(0.05)
    border.width: 1
    border.color: ink(0.08)

    Column {
        id: content
        x: 10; y: 7
        width: section.width - 20
        AbstractButton {
            id: toggle
            objectName: "reasoningToggle"
            width: parent.width
            padding: 0
            text: qsTr("Thought Process")
            onClicked: section.expanded = !section.expanded
            Accessible.name: text
            contentItem: Row {
                spacing: 6
                TindrelSymbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "brain.head.profile"
                    size: 13
                    color: section.inks.accent
                }
                TindrelText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: toggle.text
                    font.pixelSize: TindrelStyle.captionSize
                    font.weight: Font.DemiBold
                    color: section.inks.secondaryText
                }
                TindrelSymbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: section.expanded ? "chevron.down" : "chevron.right"
                    size: 10
                    color: section.inks.secondaryText
                }
            }
            background: Item { TindrelFocusRing { shown: toggle.visualFocus } }
        }
        TextEdit {
            objectName: "reasoningText"
            visible: section.expanded
            topPadding: 6
            width: parent.width
            // Laid out only while open: closed, a reasoning that streams on costs its chunks nothing here.
            text: section.expanded ? section.reasoning : ""
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            font.pixelSize: TindrelStyle.captionSize
            color: section.inks.secondaryText
        }
    }
}
