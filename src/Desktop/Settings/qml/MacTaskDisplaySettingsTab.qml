import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Desktop.Settings

// The Tasks tab: how task lists are shown, saved with every change.
MacSettingsForm {
    id: tab

    required property MacDisplaySettingsState display

    MacSettingsSection {
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        title: qsTr("Task Display")
        MacSettingsFormRow {
            label: qsTr("Density")
            ComboBox {
                objectName: "densityPicker"
                implicitWidth: 200
                model: tab.display.densityTitles
                currentIndex: tab.display.densityIndex
                onActivated: index => tab.display.setDensityIndex(index)
                Accessible.name: qsTr("Density")
            }
        }
        MacSettingsFormRow {
            label: qsTr("Sort")
            ComboBox {
                objectName: "sortPicker"
                implicitWidth: 200
                model: tab.display.sortTitles
                currentIndex: tab.display.sortIndex
                onActivated: index => tab.display.setSortIndex(index)
                Accessible.name: qsTr("Sort")
            }
        }
        MacSettingsFormRow {
            label: qsTr("Show Completed Tasks")
            MacSettingsSwitch {
                objectName: "showsCompletedTasks"
                checked: tab.display.showsCompletedTasks
                onToggled: tab.display.setShowsCompletedTasks(checked)
                Accessible.name: qsTr("Show Completed Tasks")
            }
        }
        MacSettingsFormRow {
            label: qsTr("Show Progress Percentage")
            MacSettingsSwitch {
                objectName: "showsProgressPercentage"
                checked: tab.display.showsProgressPercentage
                onToggled: tab.display.setShowsProgressPercentage(checked)
                Accessible.name: qsTr("Show Progress Percentage")
            }
        }
        MacSettingsFormRow {
            label: qsTr("Show Task Notes")
            MacSettingsSwitch {
                objectName: "showsNotes"
                checked: tab.display.showsNotes
                onToggled: tab.display.setShowsNotes(checked)
                Accessible.name: qsTr("Show Task Notes")
            }
        }
    }

    MacSettingsSection {
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        RowLayout {
            MacSettingsButton {
                objectName: "resetTaskDisplay"
                text: qsTr("Reset Task Display")
                symbol: "arrow.counterclockwise"
                onClicked: tab.display.resetTaskDisplay()
            }
        }
    }
}
