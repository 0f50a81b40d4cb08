import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Update

// The download panel's content: progress of the update archive with sizes and speed, and a
// cancel button that asks first.
Item {
    id: view

    required property DownloadMonitor monitor
    // Run by "Cancel Download".
    signal cancel()

    property bool confirmsCancellation: false

    implicitWidth: 460
    implicitHeight: Math.max(transfer.implicitHeight, confirmation.implicitHeight) + 40

    MacUpdateTransferState {
        id: state
        monitor: view.monitor
    }

    ColumnLayout {
        id: transfer
        visible: !view.confirmsCancellation
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12

        RowLayout {
            spacing: 6
            TindrelSymbol { name: "arrow.down.circle"; size: 16; color: TindrelStyle.blue }
            Label {
                textFormat: Text.PlainText
                text: state.heading
                font.pixelSize: TindrelStyle.headlineSize
                font.bold: true
                color: TindrelStyle.primaryText
            }
        }

        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true
            ProgressBar {
                Layout.fillWidth: true
                indeterminate: state.indeterminate
                value: state.fraction
            }
            Label {
                textFormat: Text.PlainText
                visible: !state.indeterminate
                text: state.byteText
                font.pixelSize: TindrelStyle.calloutSize - 1
                color: TindrelStyle.secondaryText
            }
        }

        // The download-rate line: speed, time left when known, connections in use.
        Flow {
            Layout.fillWidth: true
            spacing: 12
            Repeater {
                model: [
                    { symbol: "speedometer", text: state.speedText },
                    { symbol: "clock", text: state.remainingText },
                    { symbol: "point.3.connected.trianglepath.dotted", text: state.requestsText }
                ]
                delegate: Row {
                    required property var modelData
                    visible: modelData.text !== ""
                    spacing: 4
                    TindrelSymbol { name: modelData.symbol; size: 13; color: TindrelStyle.secondaryText; anchors.verticalCenter: parent.verticalCenter }
                    Label {
                        textFormat: Text.PlainText
                        text: modelData.text
                        font.pixelSize: TindrelStyle.calloutSize
                        color: TindrelStyle.secondaryText
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            Button {
                id: cancelButton
                text: qsTr("Cancel")
                onClicked: view.confirmsCancellation = true
            }
        }
    }

    Shortcut {
        sequence: StandardKey.Cancel
        enabled: !view.confirmsCancellation
        onActivated: view.confirmsCancellation = true
    }

    // The confirmation takes the panel's place while it is asked.
    ColumnLayout {
        id: confirmation
        visible: view.confirmsCancellation
        anchors.fill: parent
        anchors.margins: 20
        spacing: 10

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: state.confirmationTitle
            font.pixelSize: TindrelStyle.headlineSize
            font.bold: true
            color: TindrelStyle.primaryText
            wrapMode: Text.Wrap
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: state.confirmationMessage
            font.pixelSize: TindrelStyle.calloutSize
            color: TindrelStyle.secondaryText
            wrapMode: Text.Wrap
        }
        Item { Layout.fillHeight: true }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Item { Layout.fillWidth: true }
            Button {
                text: state.keepDownloadingText
                onClicked: view.confirmsCancellation = false
            }
            Button {
                id: destructive
                text: state.cancelDownloadText
                palette.buttonText: TindrelStyle.dark ? "#FF6961" : "#D70015"
                onClicked: {
                    view.confirmsCancellation = false
                    view.cancel()
                }
            }
        }
        Shortcut {
            sequence: StandardKey.Cancel
            enabled: view.confirmsCancellation
            onActivated: view.confirmsCancellation = false
        }
    }
}
