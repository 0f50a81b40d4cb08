import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.ManageBac.Connection
import Tindrel.Tasks
import Tindrel.Theme

// The school-connection settings panel: import recovery, the connection with its sync actions and
// full-sync pages, and the facts of the last sync. Connecting and syncing happen in the sheet.
FocusScope {
    id: settingsView

    property var store: null
    property var context: null
    /** Shows "Done" when true; the host closes the panel on `close`. */
    property bool closable: false
    readonly property alias settings: settingsState

    signal close()

    ManageBacSettingsState {
        id: settingsState
        services: ManageBacConnection
    }

    component SectionBox: Rectangle {
        default property alias content: column.data
        property string header
        property string footer
        Layout.fillWidth: true
        implicitHeight: column.implicitHeight + 24
        radius: 8
        color: TindrelStyle.controlBackground
        border.width: 0.5
        border.color: TindrelStyle.quaternaryFill
        ColumnLayout {
            id: column
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
            spacing: 8
        }
    }

    Rectangle { anchors.fill: parent; color: TindrelStyle.windowBackground }

    RowLayout {
        id: titleBar
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 14 }
        TindrelText {
            Layout.fillWidth: true
            text: qsTr("ManageBac")
            font.pixelSize: TindrelStyle.title3Size
            font.weight: Font.DemiBold
        }
        Button {
            objectName: "panelDone"
            visible: settingsView.closable
            highlighted: true
            text: qsTr("Done")
            onClicked: settingsView.close()
        }
    }

    ScrollView {
        id: scroll
        anchors { left: parent.left; right: parent.right; top: titleBar.bottom; bottom: parent.bottom; topMargin: 8 }
        contentWidth: availableWidth

        ColumnLayout {
            width: Math.min(scroll.availableWidth - 48, 620)
            x: (scroll.availableWidth - width) / 2
            spacing: 6

            TindrelText { text: qsTr("Import Recovery"); font.weight: Font.DemiBold; color: TindrelStyle.secondaryText; Layout.topMargin: 8 }
            SectionBox {
                ImportRecoveryControls {
                    objectName: "importRecovery"
                    store: settingsView.store ?? null
                    context: settingsView.context
                    recovery: ManageBacConnection.recovery ?? null
                }
            }

            TindrelText { text: "ManageBac"; font.weight: Font.DemiBold; color: TindrelStyle.secondaryText; Layout.topMargin: 14 }
            SectionBox {
                objectName: "connectionSection"
                ManageBacSettingsRow {
                    objectName: "connectionStatus"
                    symbol: settingsState.isConnected ? "checkmark.circle.fill" : "link.badge.plus"
                    label: settingsState.isConnected ? settingsState.schoolHost : qsTr("Connection")
                    value: settingsState.isConnected ? qsTr("Connected") : qsTr("Not Connected")
                }
                TindrelSegmentedPicker {
                    objectName: "syncModePicker"
                    Layout.fillWidth: true
                    visible: settingsState.isConnected
                    title: qsTr("Sync Mode")
                    values: ["quick", "full"]
                    label: function (value) { return settingsState.syncModeTitles[value === "quick" ? 0 : 1] }
                    selection: settingsState.syncMode
                    onActivated: value => settingsState.syncMode = value
                }
                RowLayout {
                    visible: settingsState.showsFullSyncOptions
                    Layout.fillWidth: true
                    TindrelText { Layout.fillWidth: true; text: qsTr("Messages") }
                    TindrelSwitch {
                        objectName: "messagesSwitch"
                        checked: settingsState.syncMessages
                        onToggled: settingsState.syncMessages = checked
                        Accessible.name: qsTr("Messages")
                    }
                }
                RowLayout {
                    visible: settingsState.showsFullSyncOptions
                    Layout.fillWidth: true
                    TindrelText { Layout.fillWidth: true; text: qsTr("Timetable") }
                    TindrelSwitch {
                        objectName: "timetableSwitch"
                        checked: settingsState.syncTimetable
                        onToggled: settingsState.syncTimetable = checked
                        Accessible.name: qsTr("Timetable")
                    }
                }
                RowLayout {
                    spacing: 8
                    Button {
                        objectName: "syncButton"
                        visible: settingsState.isConnected
                        text: settingsState.syncButtonTitle
                        icon.source: "qrc:/Tindrel/Components/icons/" + settingsState.syncButtonSymbol + ".svg"
                        icon.width: 16; icon.height: 16
                        icon.color: TindrelStyle.primaryText
                        onClicked: settingsState.syncNow()
                    }
                    Button {
                        objectName: "disconnectButton"
                        visible: settingsState.isConnected
                        text: qsTr("Disconnect")
                        palette.buttonText: Theme.dark ? "#ff6961" : "#d70015"
                        onClicked: settingsState.requestDisconnect()
                    }
                    Button {
                        objectName: "connectButton"
                        visible: !settingsState.isConnected
                        text: qsTr("Connect Account")
                        icon.source: "qrc:/Tindrel/Components/icons/arrow.up.right.square.svg"
                        icon.width: 16; icon.height: 16
                        icon.color: TindrelStyle.primaryText
                        onClicked: settingsState.connectAccount()
                    }
                }
            }
            TindrelText {
                Layout.fillWidth: true
                text: qsTr("Import courses and tasks from the official ManageBac website.")
                font.pixelSize: TindrelStyle.captionSize + 1
                color: TindrelStyle.secondaryText
                wrapMode: Text.Wrap
            }

            TindrelText {
                visible: settingsState.isConnected
                text: qsTr("Last Sync"); font.weight: Font.DemiBold; color: TindrelStyle.secondaryText; Layout.topMargin: 14
            }
            SectionBox {
                objectName: "lastSyncSection"
                visible: settingsState.isConnected
                Repeater {
                    model: settingsState.lastSyncRows
                    delegate: ManageBacSettingsRow { label: modelData.label; value: modelData.value }
                }
            }
            Item { Layout.preferredHeight: 20 }
        }
    }

    TindrelAlertDialog {
        objectName: "disconnectConfirmation"
        title: qsTr("Disconnect ManageBac?")
        message: qsTr("Your imported tasks will stay in Tindrel. The ManageBac login session will be removed.")
        defaultButtonText: qsTr("Disconnect")
        cancelButtonText: qsTr("Cancel")
        visible: settingsState.isShowingDisconnectConfirmation
        onAccepted: settingsState.disconnect()
        onRejected: settingsState.dismissDisconnect()
    }

    TindrelSheet {
        id: flowSheet
        objectName: "connectionFlowSheet"
        minimumWidth: 700; idealWidth: 760; minimumHeight: 640; idealHeight: 700
        visible: settingsState.flowKind.length > 0
        closePolicy: Popup.NoAutoClose
        content: ManageBacConnectionFlowView {
            store: settingsView.store
            context: settingsView.context
            panel: settingsState
            flowKind: settingsState.flowKind
            syncMode: settingsState.flowMode
            onCompleted: settingsState.completeFlow(flow)
            onCancelled: settingsState.cancelFlow()
        }
    }
}
