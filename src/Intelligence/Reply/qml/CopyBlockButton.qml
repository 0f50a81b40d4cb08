import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.Intelligence.Reply

// A borderless "Copy" that turns into "Copied" for 1.2 seconds after each click.
AbstractButton {
    id: button
    property string value
    property var clock: null
    required property AIReplyInk inks
    readonly property bool copied: copyState.copied

    padding: 2
    hoverEnabled: true
    text: copied ? qsTr("Copied") : qsTr("Copy")
    AIReplyCopyState { id: copyState; value: button.value; clock: button.clock }
    onClicked: copyState.copy()

    contentItem: Row {
        spacing: 4
        TindrelSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: button.copied ? "checkmark" : "doc.on.doc"
            size: 11
            color: button.hovered ? button.inks.primaryText : button.inks.secondaryText
        }
        TindrelText {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            font.pixelSize: TindrelStyle.caption2Size
            color: button.hovered ? button.inks.primaryText : button.inks.secondaryText
        }
    }
    background: Item { TindrelFocusRing { shown: button.visualFocus } }
    Accessible.name: text
}
