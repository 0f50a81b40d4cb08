import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Profile

// The assessment sheet: name, type, date, scores and notes of the form's own copy.
Dialog {
    id: sheet
    property AssessmentEditorForm form: null
    signal saveRequested()
    signal closeRequested()

    objectName: "assessmentEditor"
    title: form ? form.navigationTitle : ""
    modal: true
    visible: form !== null
    anchors.centerIn: Overlay.overlay
    width: 440
    height: Math.max(450, implicitHeight)
    closePolicy: Popup.CloseOnEscape
    onRejected: closeRequested()
    onClosed: if (form) closeRequested()

    GridLayout {
        anchors.fill: parent
        columns: 2
        columnSpacing: 12
        rowSpacing: 10
        enabled: sheet.form !== null

        TextField {
            objectName: "assessmentName"
            Layout.columnSpan: 2
            Layout.fillWidth: true
            placeholderText: qsTr("Assessment Name")
            Accessible.name: qsTr("Assessment Name")
            text: sheet.form ? sheet.form.title : ""
            onTextEdited: sheet.form.title = text
            focus: true
        }

        Label { text: qsTr("Assessment Type") }
        ComboBox {
            objectName: "assessmentType"
            Layout.fillWidth: true
            model: sheet.form ? sheet.form.typeOptions : []
            textRole: "title"
            valueRole: "value"
            currentIndex: sheet.form ? indexOfValue(sheet.form.type) : -1
            onActivated: sheet.form.type = currentValue
            Accessible.name: qsTr("Assessment Type")
        }

        Label { text: qsTr("Date") }
        TextField {
            objectName: "assessmentDate"
            Layout.fillWidth: true
            Accessible.name: qsTr("Date")
            text: sheet.form ? sheet.form.dateText : ""
            onEditingFinished: {
                sheet.form.enterDate(text)
                text = Qt.binding(() => sheet.form ? sheet.form.dateText : "")
            }
        }

        Label { Layout.columnSpan: 2; text: qsTr("Score"); font.bold: true }
        Label { text: qsTr("Earned Score") }
        TextField {
            objectName: "earnedScore"
            Layout.fillWidth: true
            Accessible.name: qsTr("Earned Score")
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            text: sheet.form ? sheet.form.earnedText : ""
            onTextEdited: sheet.form.enterEarnedScore(text)
            onEditingFinished: text = Qt.binding(() => sheet.form ? sheet.form.earnedText : "")
        }
        Label { text: qsTr("Maximum Score") }
        TextField {
            objectName: "maximumScore"
            Layout.fillWidth: true
            Accessible.name: qsTr("Maximum Score")
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            text: sheet.form ? sheet.form.maximumText : ""
            onTextEdited: sheet.form.enterMaximumScore(text)
            onEditingFinished: text = Qt.binding(() => sheet.form ? sheet.form.maximumText : "")
        }

        Label { Layout.columnSpan: 2; text: qsTr("Notes"); font.bold: true }
        ScrollView {
            Layout.columnSpan: 2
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
            objectName: "assessmentError"
            Layout.columnSpan: 2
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
            objectName: "saveAssessment"
            text: qsTr("Save")
            highlighted: true
            enabled: sheet.form !== null && sheet.form.canSave
            DialogButtonBox.buttonRole: DialogButtonBox.ApplyRole
            onClicked: sheet.saveRequested()
        }
    }
}
