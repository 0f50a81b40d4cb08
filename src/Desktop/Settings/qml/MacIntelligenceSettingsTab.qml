import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Desktop.Settings

// The Tindrel AI tab until the AI settings page exists: what is stored, read only. The AI
// settings page replaces this file.
MacSettingsForm {
    id: tab

    required property MacSettingsState settings

    MacSettingsSection {
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        title: tab.settings.texts.priority
        MacSettingsFormRow { objectName: "priorityMode"; label: tab.settings.texts.priorityMode; value: tab.settings.priorityModeText }
    }

    MacSettingsCaption {
        text: qsTr("The assistant's models and services are set up here in a later version of Tindrel. Model download settings are under Software Update.")
    }
}
