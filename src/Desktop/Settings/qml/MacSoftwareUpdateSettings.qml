import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Desktop.Settings

// The settings window's "Software Update" tab: version, last check, automatic updates, and the
// download settings shared with model downloads, with the route they take.
ScrollView {
    id: page

    property alias settingsState: tab
    property var updater

    contentWidth: availableWidth
    clip: true

    MacSoftwareUpdateSettingsState {
        id: tab
        updater: page.updater
    }

    ColumnLayout {
        width: page.availableWidth
        spacing: 16

        Item { implicitHeight: 4 }

        MacSettingsSection {
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            title: qsTr("Software Update")
            MacSettingsFormRow { label: qsTr("Version"); value: tab.versionText }
            MacSettingsFormRow { visible: tab.hasLastChecked; label: qsTr("Last Checked"); value: tab.lastCheckedText }
            RowLayout {
                MacSettingsButton {
                    objectName: "checkForUpdatesButton"
                    text: qsTr("Check for Updates…")
                    symbol: "arrow.triangle.2.circlepath"
                    enabled: tab.canCheckForUpdates
                    onClicked: tab.checkForUpdates()
                }
            }
        }

        // Without an update channel there is nothing to check or download: the switches say so too.
        MacSettingsSection {
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            MacSettingsFormRow {
                label: qsTr("Automatically Check for Updates")
                opacity: automaticChecks.enabled ? 1 : 0.5
                MacSettingsSwitch {
                    id: automaticChecks
                    objectName: "automaticChecksSwitch"
                    checked: tab.automaticallyChecks
                    enabled: tab.canChangeAutomaticChecks
                    onToggled: tab.setAutomaticChecks(checked)
                    Accessible.name: qsTr("Automatically Check for Updates")
                }
            }
            MacSettingsFormRow {
                label: qsTr("Download Updates Automatically")
                opacity: automaticDownloads.enabled ? 1 : 0.5
                MacSettingsSwitch {
                    id: automaticDownloads
                    objectName: "automaticDownloadsSwitch"
                    checked: tab.automaticallyDownloads
                    enabled: tab.canChangeAutomaticDownloads
                    onToggled: tab.setAutomaticDownloads(checked)
                    Accessible.name: qsTr("Download Updates Automatically")
                }
            }
        }
        // The one reason for the check button and both switches, below them all.
        MacSettingsCaption {
            objectName: "noUpdateChannel"
            Layout.topMargin: -8
            visible: !tab.hasUpdateChannel
            text: qsTr("This build has no update channel.")
        }

        MacSettingsSection {
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            title: tab.texts.downloads
            MacSettingsFormRow {
                label: tab.texts.parallel
                MacSettingsSwitch {
                    checked: tab.parallelDownloads
                    onToggled: tab.setParallelDownloads(checked)
                    Accessible.name: tab.texts.parallel
                }
            }
            MacSettingsFormRow {
                label: tab.texts.connections
                SpinBox {
                    id: connectionsBox
                    from: 1
                    to: 64
                    stepSize: 1
                    value: tab.connections
                    enabled: tab.parallelDownloads
                    editable: false
                    // The window's palette gives every state the same ink, so a disabled box dims itself.
                    opacity: enabled ? 1 : 0.5
                    onValueModified: tab.setConnections(value)
                    Accessible.name: tab.texts.connections
                    // The style's frame is the window colour darkened, which vanishes on a dark window.
                    background: Rectangle {
                        implicitWidth: 120
                        implicitHeight: 26
                        radius: 5
                        color: TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.07) : "#ffffff"
                        border.width: connectionsBox.activeFocus ? 2 : 1
                        border.color: connectionsBox.activeFocus ? TindrelStyle.focusRing
                                                                 : (TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.22) : Qt.rgba(0, 0, 0, 0.22))
                    }
                }
            }
            MacSettingsFormRow {
                label: tab.texts.proxyMode
                ComboBox {
                    implicitWidth: 260
                    model: tab.proxyModeLabels
                    currentIndex: tab.proxyModeIndex
                    onActivated: index => tab.setProxyModeIndex(index)
                    Accessible.name: tab.texts.proxyMode
                }
            }
            ColumnLayout {
                visible: tab.showsCustomProxy
                Layout.fillWidth: true
                spacing: 4
                MacSettingsTextField {
                    Layout.fillWidth: true
                    placeholderText: tab.texts.placeholder
                    text: tab.customProxyURL
                    onTextEdited: tab.setCustomProxyURL(text)
                    Accessible.name: tab.texts.placeholder
                }
                Label {
                    textFormat: Text.PlainText
                    visible: tab.customProxyError !== ""
                    Layout.fillWidth: true
                    text: tab.customProxyError
                    wrapMode: Text.Wrap
                    color: TindrelStyle.dark ? "#FF6961" : "#D70015"
                    font.pixelSize: TindrelStyle.calloutSize
                }
            }
            MacSettingsFormRow { label: tab.texts.route; value: tab.detectedRouteText }
            RowLayout {
                visible: tab.showsParallelWarning
                Layout.fillWidth: true
                spacing: 6
                TindrelSymbol { name: "exclamationmark.triangle"; size: 14; color: TindrelStyle.secondaryText; Layout.alignment: Qt.AlignTop }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: tab.texts.warning
                    wrapMode: Text.Wrap
                    color: TindrelStyle.secondaryText
                    font.pixelSize: TindrelStyle.calloutSize
                }
            }
        }

        Item { implicitHeight: 8 }
    }
}
