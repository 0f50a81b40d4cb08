import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Desktop.Settings
import Tindrel.Tasks

// The General tab: about, what closing the main window does, and the import recovery.
MacSettingsForm {
    id: tab

    property var store
    property var settingsServices
    required property MacSettingsState settings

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
