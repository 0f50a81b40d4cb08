import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// A small question with text fields: "Add" (enabled while `canAccept`) and "Cancel".
Dialog {
    id: dialog
    property string message
    property bool canAccept: true
    default property alias fields: fieldColumn.data

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 80 : 380, 380)
    modal: true
    padding: 20
    topPadding: 4
    closePolicy: Popup.CloseOnEscape

    header: Label {
        text: dialog.title
        textFormat: Text.PlainText
        font.bold: true
        padding: 20
        bottomPadding: 4
    }
    contentItem: ColumnLayout {
        id: fieldColumn
        spacing: 10
        Label {
            visible: dialog.message.length > 0
            Layout.fillWidth: true
            text: dialog.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
    }
    footer: DialogButtonBox {
        padding: 12
        Button {
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            text: qsTr("Add")
            enabled: dialog.canAccept
            highlighted: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
}
