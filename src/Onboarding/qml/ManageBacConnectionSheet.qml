import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Theme

// The school-site connection sheet's place until the school screens exist: it answers that there
// is no connection, and only closes.
Popup {
    id: sheet

    signal cancelled()

    modal: true
    focus: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(680, (parent ? parent.width : 680) - 40)
    height: Math.min(620, (parent ? parent.height : 620) - 40)
    closePolicy: Popup.CloseOnEscape
    onClosed: sheet.cancelled()
    background: Rectangle {
        radius: 18
        color: TindrelStyle.controlBackground
        border.color: TindrelStyle.controlStroke
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 28
        spacing: 14
        TindrelText { text: "ManageBac"; font.pixelSize: 22; font.bold: true }
        Item { Layout.fillHeight: true }
        TindrelSymbol { Layout.alignment: Qt.AlignHCenter; name: "exclamationmark.triangle"; size: 36; color: TindrelStyle.secondaryText }
        TindrelText {
            objectName: "connectionStatus"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Not connected")
            font.pixelSize: TindrelStyle.title3Size + 2
            font.bold: true
        }
        TindrelText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Connecting to the school site is not available yet. Choose your subjects below instead.")
            color: TindrelStyle.secondaryText
        }
        Item { Layout.fillHeight: true }
        Button {
            objectName: "connectionCancel"
            Layout.alignment: Qt.AlignRight
            text: qsTr("Cancel")
            onClicked: sheet.close()
        }
    }
}
