import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// A question with one destructive button per choice ({title, scope}) and "Cancel" last.
Dialog {
    id: dialog
    property string message
    property var options: []
    signal chosen(int scope)

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 80 : 420, 420)
    modal: true
    padding: 20
    topPadding: 4
    closePolicy: Popup.CloseOnEscape

    header: Label {
        text: dialog.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.bold: true
        padding: 20
        bottomPadding: 4
    }
    contentItem: ColumnLayout {
        spacing: 10
        Label {
            Layout.fillWidth: true
            text: dialog.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
        Repeater {
            model: dialog.options
            delegate: Button {
                required property var modelData
                Layout.fillWidth: true
                text: modelData.title
                palette.buttonText: "#d0342c"
                onClicked: {
                    dialog.close()
                    dialog.chosen(modelData.scope)
                }
                TindrelFocusRing { shown: parent.visualFocus }
            }
        }
        Button {
            Layout.fillWidth: true
            text: qsTr("Cancel")
            onClicked: dialog.close()
        }
    }
}
