import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Intelligence
import Tindrel.Intelligence.Settings

// Adds a remote profile or edits a stored one: preset, connection fields, model options, key,
// proxy use and whether to switch to it, with a test of the unsaved values. `finished` asks the
// host to close the sheet, after a save or a cancel.
ColumnLayout {
    id: sheet
    property string profileID: ""
    readonly property ExternalAPIProfileEditor editor: profileEditor
    signal finished()
    spacing: 0

    component Field: RowLayout {
        id: fieldRow
        property alias label: fieldLabel.text
        property alias inputName: input.objectName
        property string value
        property bool secret: false
        signal edited(string text)
        Layout.fillWidth: true
        // A long label wraps onto a second line rather than losing its end.
        TindrelText { id: fieldLabel; Layout.preferredWidth: 190; Layout.maximumWidth: 190; wrapMode: Text.Wrap }
        TextField {
            id: input
            Layout.fillWidth: true
            text: fieldRow.value
            echoMode: fieldRow.secret ? TextInput.Password : TextInput.Normal
            onTextEdited: fieldRow.edited(text)
        }
    }

    ExternalAPIProfileEditor {
        id: profileEditor
        services: IntelligenceSettingsServices
        existingID: sheet.profileID
        onSaved: sheet.finished()
    }

    TindrelText {
        Layout.fillWidth: true
        Layout.margins: 14
        horizontalAlignment: Text.AlignHCenter
        text: profileEditor.isNew ? qsTr("Import Model API") : qsTr("Edit Model API")
        font.bold: true
    }

    ScrollView {
        id: scroller
        Layout.fillWidth: true
        Layout.fillHeight: true
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            width: scroller.availableWidth - 40
            x: 20
            spacing: 16

            IntelligenceFormSection {
                title: qsTr("Provider Preset")
                RowLayout {
                    Layout.fillWidth: true
                    TindrelText { text: qsTr("Provider"); Layout.fillWidth: true }
                    ComboBox {
                        objectName: "presetPicker"
                        model: profileEditor.presetNames
                        currentIndex: profileEditor.presetIndex
                        onActivated: index => profileEditor.presetIndex = index
                        Layout.preferredWidth: 220
                    }
                }
            }

            IntelligenceFormSection {
                title: qsTr("Connection")
                Field {
                    label: qsTr("Display Name")
                    inputName: "nameField"
                    value: profileEditor.name
                    onEdited: text => profileEditor.name = text
                }
                Field {
                    label: qsTr("Base URL (OpenAI-compatible)")
                    inputName: "baseURLField"
                    value: profileEditor.baseURL
                    onEdited: text => profileEditor.baseURL = text
                }
                AIExternalModelOptions {
                    Layout.fillWidth: true
                    profile: profileEditor.draft
                    modelName: profileEditor.modelName
                    thinking: profileEditor.thinking
                    contextWindow: profileEditor.contextWindow
                    onModelNameChanged: if (modelName !== profileEditor.modelName) profileEditor.modelName = modelName
                    onThinkingChanged: if (thinking !== profileEditor.thinking) profileEditor.thinking = thinking
                    onContextWindowChanged: if (contextWindow !== profileEditor.contextWindow) profileEditor.contextWindow = contextWindow
                }
                Field {
                    label: qsTr("Model ID")
                    inputName: "modelField"
                    value: profileEditor.modelName
                    onEdited: text => profileEditor.modelName = text
                }
                Field {
                    label: profileEditor.keyOptional ? qsTr("API Key (Optional for Ollama)") : qsTr("API Key (stored in the system keyring)")
                    inputName: "keyField"
                    secret: true
                    value: profileEditor.apiKey
                    onEdited: text => profileEditor.apiKey = text
                }
                RowLayout {
                    Layout.fillWidth: true
                    TindrelText { text: qsTr("Auto-adapt proxy for international endpoints"); Layout.fillWidth: true; wrapMode: Text.Wrap }
                    Switch {
                        objectName: "proxySwitch"
                        checked: profileEditor.usesProxy
                        onToggled: profileEditor.usesProxy = checked
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    TindrelText { text: qsTr("Switch to this model after saving"); Layout.fillWidth: true; wrapMode: Text.Wrap }
                    Switch {
                        objectName: "activateSwitch"
                        checked: profileEditor.activateOnSave
                        onToggled: profileEditor.activateOnSave = checked
                    }
                }
                IntelligenceFeedback {
                    objectName: "blockedNote"
                    visible: profileEditor.blockedReason !== ""
                    Layout.fillWidth: true
                    message: profileEditor.blockedReason
                }
            }

            Item { implicitHeight: 4 }
        }
    }

    // The connection test's result sits above the buttons, outside the scrolled form, so it shows
    // wherever the form is scrolled and however small the window.
    TindrelText {
        objectName: "testStatus"
        visible: profileEditor.testStatus !== ""
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        Layout.topMargin: 8
        Layout.bottomMargin: 8
        wrapMode: Text.Wrap
        maximumLineCount: 4
        elide: Text.ElideRight
        text: profileEditor.testStatus
        font.pixelSize: TindrelStyle.calloutSize
        color: profileEditor.testSucceeded ? TindrelStyle.pair("#248a3d", "#30d158") : TindrelStyle.pair("#d0342c", "#ff6961")
    }

    // Switching to a service whose test just failed is asked first, in place of the buttons.
    IntelligenceFeedback {
        objectName: "activationQuestion"
        visible: profileEditor.asksToActivate
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        message: profileEditor.activationQuestion
        isError: true
    }
    IntelligenceSheetActions {
        objectName: "activationActions"
        visible: profileEditor.asksToActivate
        Layout.fillWidth: true
        leading: Button {
            objectName: "keepEditingButton"
            text: qsTr("Keep Editing")
            onClicked: profileEditor.answerActivation(false, true)
        }
        Button {
            objectName: "saveOnlyButton"
            text: qsTr("Save Without Switching")
            onClicked: profileEditor.answerActivation(false)
        }
        Button {
            objectName: "saveAndUseButton"
            text: qsTr("Save and Use")
            highlighted: true
            onClicked: profileEditor.answerActivation(true)
        }
    }
    IntelligenceSheetActions {
        visible: !profileEditor.asksToActivate
        Layout.fillWidth: true
        leading: Button {
            text: qsTr("Cancel")
            onClicked: sheet.finished()
        }
        Button {
            objectName: "testButton"
            text: profileEditor.testing ? "…" : qsTr("Test Connection")
            enabled: profileEditor.canSave && !profileEditor.testing
            onClicked: profileEditor.test()
        }
        Button {
            objectName: "saveButton"
            text: qsTr("Save")
            highlighted: true
            enabled: profileEditor.canSave
            onClicked: profileEditor.save()
        }
    }
}
