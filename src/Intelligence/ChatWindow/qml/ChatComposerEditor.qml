import QtQuick
import QtQuick.Controls
import Tindrel.Components

// The composer's text input. Return sends through `canSendText`/`sendText`, Shift+Return breaks the
// line, and while an input method composes (preedit) Return belongs to the input method: it never
// sends, and the draft is not pushed into the field so the composition survives.
Item {
    id: editor
    property string text
    property string placeholder
    property var canSendText: function(t) { return false }
    property var sendText: function(t) {}
    property int focusToken: 0
    property bool dark: TindrelStyle.dark
    readonly property bool isFocused: area.activeFocus
    readonly property alias area: area
    signal edited(string text)
    implicitHeight: Math.min(Math.max(area.contentHeight + 8, 24), 126)

    onTextChanged: if (!area.inputMethodComposing && area.text !== text) area.text = text
    onFocusTokenChanged: Qt.callLater(function() { area.forceActiveFocus() })

    TindrelText {
        visible: editor.text.length === 0 && area.preeditText.length === 0
        x: 4; y: 2
        text: editor.placeholder
        color: editor.dark ? Qt.rgba(1, 1, 1, 0.35) : Qt.rgba(0, 0, 0, 0.3)
        font.pixelSize: 14
    }
    ScrollView {
        id: scroller
        anchors.fill: parent
        ScrollBar.vertical.policy: area.contentHeight + 8 > 126 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        TextArea {
            id: area
            objectName: "composerInput"
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            font.pixelSize: 14
            color: editor.dark ? Qt.rgba(1, 1, 1, 0.9) : Qt.rgba(0, 0, 0, 0.88)
            selectByMouse: true
            topPadding: 2; bottomPadding: 2; leftPadding: 4; rightPadding: 4
            background: null
            Accessible.name: editor.placeholder
            onTextChanged: if (text !== editor.text) editor.edited(text)
            Keys.onPressed: function(event) {
                if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
                    return
                // Return belongs to the input method while it composes: it confirms the
                // candidate there, and must neither send nor break the line here.
                if (area.inputMethodComposing) {
                    event.accepted = true
                    return
                }
                if (event.modifiers & Qt.ShiftModifier) {
                    area.insert(area.cursorPosition, "\n")
                    event.accepted = true
                    return
                }
                event.accepted = true
                const value = area.text
                if (!editor.canSendText(value))
                    return
                // Kept when nothing was sent (no model can answer): the question stays to send later.
                if (editor.sendText(value))
                    area.text = ""
            }
        }
    }
}
