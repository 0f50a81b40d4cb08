import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Intelligence

// The form rows of one remote profile's model options: model, thinking level, context window.
// It changes nothing but its three values; the host reads them back through the change signals.
// `profile` holds the profile's stored fields with the editor's changes applied.
ColumnLayout {
    id: options
    property var profile
    property string modelName
    property string thinking
    property var contextWindow
    readonly property var models: AIExternalModelChoices.suggestedModels(profile || {})
    readonly property var windows: AIExternalModelChoices.contextChoices(contextWindow === undefined ? null : contextWindow)
    readonly property var modelEntries: models.concat([{ id: "", title: qsTr("Custom Model ID") }])
    readonly property var windowEntries: [{ value: 0, title: qsTr("Automatic") }].concat(windows)
    spacing: 10

    function indexIn(entries, key, wanted) {
        for (let i = 0; i < entries.length; ++i)
            if (entries[i][key] === wanted)
                return i
        return -1
    }

    RowLayout {
        objectName: "modelPresetRow"
        visible: options.models.length > 0
        Layout.fillWidth: true
        TindrelText { text: qsTr("Model Preset"); Layout.fillWidth: true }
        ComboBox {
            id: modelBox
            objectName: "modelPreset"
            Layout.preferredWidth: 220
            textRole: "title"
            valueRole: "id"
            model: options.modelEntries
            currentIndex: options.indexIn(options.modelEntries, "id", AIExternalModelChoices.modelSelection(options.profile || {}, options.modelName))
            onActivated: options.modelName = currentValue
        }
    }
    RowLayout {
        objectName: "thinkingRow"
        visible: AIExternalModelChoices.supportsThinking(options.profile || {})
        Layout.fillWidth: true
        TindrelText { text: qsTr("Thinking"); Layout.fillWidth: true }
        ComboBox {
            Layout.preferredWidth: 220
            textRole: "title"
            valueRole: "id"
            model: AIExternalModelChoices.thinkingLevels()
            currentIndex: Math.max(0, options.indexIn(model, "id", options.thinking))
            onActivated: options.thinking = currentValue
        }
    }
    RowLayout {
        Layout.fillWidth: true
        TindrelText { text: qsTr("Context Window"); Layout.fillWidth: true }
        ComboBox {
            objectName: "contextWindowBox"
            Layout.preferredWidth: 220
            textRole: "title"
            valueRole: "value"
            model: options.windowEntries
            currentIndex: options.contextWindow === undefined || options.contextWindow === null ? 0 : Math.max(0, options.indexIn(options.windowEntries, "value", options.contextWindow))
            onActivated: options.contextWindow = currentValue === 0 ? null : currentValue
        }
    }
    RowLayout {
        Layout.fillWidth: true
        TindrelText { text: qsTr("Context Tokens"); Layout.fillWidth: true }
        TindrelText {
            objectName: "contextTokens"
            text: AIExternalModelChoices.knownContextWindow(Object.assign({}, options.profile || {}, { contextWindow: options.contextWindow }))
            color: TindrelStyle.secondaryText
        }
    }
}
