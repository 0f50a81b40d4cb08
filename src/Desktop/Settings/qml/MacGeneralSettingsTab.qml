import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Desktop.Settings
import Tindrel.Tasks
import Tindrel.WritingProcess

// The General tab: about, what closing the main window does, the recorder's key counting and the
// import recovery.
MacSettingsForm {
    id: tab

    property var store
    property var settingsServices
    required property MacSettingsState settings
    readonly property alias keyCountingSwitch: keyCountingSwitch

    WritingKeyCountingSetting { id: keyCounting }

    MacSettingsSection {
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        title: qsTr("About")
        MacSettingsFormRow { label: qsTr("App"); value: "Tindrel" }
        MacSettingsFormRow { label: qsTr("Version"); value: tab.settings.appVersion }
    }

    MacSettingsSection {
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        title: qsTr("General")
        MacSettingsFormRow {
            label: tab.settings.texts.closeWindow
            ComboBox {
                objectName: "closeBehaviorPicker"
                implicitWidth: 240
                model: tab.settings.closeBehaviorTitles
                currentIndex: tab.settings.closeBehaviorIndex
                onActivated: index => tab.settings.setCloseBehaviorIndex(index)
                Accessible.name: tab.settings.texts.closeWindow
            }
        }
    }

    MacSettingsSection {
        objectName: "writingProcessSection"
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        title: qsTr("Writing Process")
        MacSettingsFormRow {
            label: qsTr("Count key presses while recording")
            MacSettingsSwitch {
                id: keyCountingSwitch
                objectName: "keyCountingSwitch"
                checked: keyCounting.consent
                onToggled: keyCounting.consent = checked
                Accessible.name: qsTr("Count key presses while recording")
            }
        }
        MacSettingsCaption {
            Layout.fillWidth: true
            text: qsTr("Tindrel counts how many keys you press in any window of this X11 desktop while a writing project records: the number only, never which keys or what you type. Turn it off at any time; counts already recorded stay in their projects.")
        }
    }

    MacSettingsSection {
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        title: qsTr("Import Recovery")
        ImportRecoveryControls {
            objectName: "importRecovery"
            store: tab.store
            context: TaskServices.context
            recovery: tab.settingsServices ? tab.settingsServices.recovery : null
        }
    }
}
