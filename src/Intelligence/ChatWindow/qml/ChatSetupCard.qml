import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// The assistant's answer when a message was sent and no model can reply: why, and the two ways
// forward in place, a model folder from this computer or a chat service.
Item {
    id: card
    property Item view
    implicitHeight: column.implicitHeight

    TindrelSymbol { name: "sparkles"; size: 15; color: card.view.accent; y: 2 }
    ColumnLayout {
        id: column
        x: 23
        width: card.width - 33
        spacing: 10
        TindrelText {
            objectName: "setupPromptText"
            Layout.fillWidth: true
            text: card.view.chat.setupPromptText
            wrapMode: Text.Wrap
            color: card.view.ink
            font.pixelSize: TindrelStyle.bodySize
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Button {
                objectName: "addModelFolderButton"
                text: qsTr("Add Model Folder…")
                highlighted: true
                onClicked: card.view.openModelImport()
            }
            Button {
                objectName: "addServiceButton"
                text: qsTr("Add Service…")
                onClicked: card.view.openAddService()
            }
        }
    }
}
