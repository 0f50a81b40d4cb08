import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Desktop.Settings

// The Appearance tab: display mode and accent colour, saved with every change.
MacSettingsForm {
    id: tab

    required property MacDisplaySettingsState display

    MacSettingsSection {
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        title: qsTr("Display Mode")
        TindrelSegmentedPicker {
            objectName: "displayModePicker"
            Layout.fillWidth: true
            title: qsTr("Display Mode")
            values: tab.display.displayModes
            selection: tab.display.displayMode
            label: function (value) { return tab.display.displayModeTitles[tab.display.displayModes.indexOf(value)] }
            onActivated: value => tab.display.setDisplayMode(value)
        }
    }

    MacSettingsSection {
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        title: qsTr("Accent Color")
        MacSettingsFormRow {
            label: qsTr("Accent Color")
            ComboBox {
                id: accentPicker
                objectName: "accentPicker"
                implicitWidth: 200
                model: tab.display.accents
                textRole: "title"
                currentIndex: tab.display.accentIndex
                onActivated: index => tab.display.setAccentIndex(index)
                Accessible.name: qsTr("Accent Color")
                contentItem: AccentLabel {
                    leftPadding: 10
                    accent: tab.display.accents[accentPicker.currentIndex]
                }
                delegate: ItemDelegate {
                    required property var modelData
                    required property int index
                    width: accentPicker.width
                    highlighted: accentPicker.highlightedIndex === index
                    contentItem: AccentLabel { accent: modelData }
                }
            }
        }
    }

    MacSettingsSection {
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        RowLayout {
            MacSettingsButton {
                objectName: "resetAppearance"
                text: qsTr("Reset Appearance")
                symbol: "arrow.counterclockwise"
                onClicked: tab.display.resetAppearance()
            }
        }
    }

    component AccentLabel: Row {
        property var accent
        spacing: 8
        TindrelSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "circle.fill"
            size: 12
            color: parent.accent ? (TindrelStyle.dark ? parent.accent.dark : parent.accent.light) : "transparent"
        }
        Label {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: parent.accent ? parent.accent.title : ""
            color: TindrelStyle.primaryText
        }
    }
}
