import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Profile

// The topic sheet: name, mastery and notes of the form's own copy; it writes nothing itself.
Dialog {
    id: sheet
    property TopicEditorForm form: null
    signal saveRequested()
    signal closeRequested()

    objectName: "topicEditor"
    title: form ? form.navigationTitle : ""
    modal: true
    visible: form !== null
    anchors.centerIn: Overlay.overlay
    width: 420
    height: Math.max(360, implicitHeight)
    closePolicy: Popup.CloseOnEscape
    onRejected: closeRequested()
    onClosed: if (form) closeRequested()

    ColumnLayout {
        anchors.fill: parent
        spacing: 10
        enabled: sheet.form !== null

        TextField {
            id: nameField
            objectName: "topicName"
            Layout.fillWidth: true
            placeholderText: qsTr("Topic Name")
            Accessible.name: qsTr("Topic Name")
            text: sheet.form ? sheet.form.title : ""
            onTextEdited: sheet.form.title = text
            focus: true
        }

        Label { text: qsTr("Mastery"); font.bold: true }
        Slider {
            objectName: "mastery"
            Layout.fillWidth: true
            from: 0; to: 1; stepSize: 0.05
            snapMode: Slider.SnapAlways
            value: sheet.form ? sheet.form.mastery : 0
            onMoved: sheet.form.mastery = Math.round(value * 20) / 20
            Accessible.name: qsTr("Mastery")
        }
        TindrelText {
            objectName: "masteryText"
            text: sheet.form ? sheet.form.masteryText : ""
            color: TindrelStyle.secondaryText
        }

        Label { text: qsTr("Notes"); font.bold: true }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: notes.font.pixelSize * 3 * 1.4 + 12
            Layout.maximumHeight: notes.font.pixelSize * 6 * 1.4 + 12
            TextArea {
                id: notes
                placeholderText: qsTr("Notes")
                Accessible.name: qsTr("Notes")
                wrapMode: TextEdit.Wrap
                text: sheet.form ? sheet.form.notes : ""
                onTextChanged: if (sheet.form && text !== sheet.form.notes) sheet.form.notes = text
            }
        }

        TindrelText {
            objectName: "topicError"
            Layout.fillWidth: true
            visible: text !== ""
            text: sheet.form ? sheet.form.errorMessage : ""
            color: "#d70015"
            wrapMode: Text.Wrap
        }
    }

    footer: DialogButtonBox {
        Button {
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "saveTopic"
            text: qsTr("Save")
            highlighted: true
            enabled: sheet.form !== null && sheet.form.canSave
            DialogButtonBox.buttonRole: DialogButtonBox.ApplyRole
            onClicked: sheet.saveRequested()
        }
    }
}
