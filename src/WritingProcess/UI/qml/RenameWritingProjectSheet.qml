import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// A project's new title; the recorder trims it and keeps the old one for a blank entry.
Item {
    id: sheet
    property string startTitle
    signal save(string title)
    signal done()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 14
        TindrelText {
            text: qsTr("Rename Project")
            font.pixelSize: TindrelStyle.headlineSize
            font.weight: Font.DemiBold
            color: TindrelStyle.primaryText
        }
        TextField {
            id: titleField
            objectName: "renameTitle"
            Layout.fillWidth: true
            text: sheet.startTitle
            focus: true
        }
        Item { Layout.fillHeight: true }
        RowLayout {
            Item { Layout.fillWidth: true }
            Button { text: qsTr("Cancel"); onClicked: sheet.done() }
            Button {
                objectName: "renameSaveButton"
                text: qsTr("Save")
                highlighted: true
                enabled: titleField.text.trim().length > 0
                onClicked: {
                    sheet.save(titleField.text)
                    sheet.done()
                }
            }
        }
    }
}
