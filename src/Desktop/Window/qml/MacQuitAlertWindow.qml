import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Desktop.Window

// The question asked when the student quits while a recording runs: its own small window, as the
// main window may be closed into the tray. Return keeps recording, as does Escape; quitting stops
// the recording first.
TindrelApplicationWindow {
    id: alert
    objectName: "quitAlert"
    title: "Tindrel"
    flags: Qt.Dialog | Qt.CustomizeWindowHint | Qt.WindowTitleHint | Qt.WindowCloseButtonHint
    modality: Qt.ApplicationModal
    width: 460
    height: Math.max(column.implicitHeight + 40, 160)
    minimumWidth: 460
    maximumWidth: 460
    minimumHeight: height
    maximumHeight: height
    visible: MacQuit.isAsking

    onVisibleChanged: if (visible) { requestActivate(); keepButton.forceActiveFocus() }
    onClosing: (close) => MacQuit.cancel()

    RowLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 20
        spacing: 16

        Image {
            Layout.alignment: Qt.AlignTop
            source: "qrc:/Tindrel/Components/icons/TindrelBrandLight.svg"
            sourceSize: Qt.size(52, 52)
            Accessible.ignored: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 8
            TindrelText {
                objectName: "quitAlertTitle"
                Layout.fillWidth: true
                text: MacQuit.title
                wrapMode: Text.Wrap
                font.weight: Font.Bold
                Accessible.role: Accessible.Heading
            }
            TindrelText {
                objectName: "quitAlertMessage"
                Layout.fillWidth: true
                text: MacQuit.message
                wrapMode: Text.Wrap
                font.pixelSize: TindrelStyle.calloutSize
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                Layout.topMargin: 10
                spacing: 8
                Button {
                    id: quitButton
                    objectName: "quitAlertQuitButton"
                    text: MacQuit.quitTitle
                    onClicked: MacQuit.confirm()
                    TindrelFocusRing { shown: quitButton.activeFocus }
                }
                Button {
                    id: keepButton
                    objectName: "quitAlertKeepButton"
                    highlighted: true
                    text: MacQuit.keepTitle
                    onClicked: MacQuit.cancel()
                    TindrelFocusRing { shown: keepButton.activeFocus }
                }
            }
        }
    }
    Shortcut { sequences: ["Return", "Enter"]; onActivated: (quitButton.activeFocus ? quitButton : keepButton).clicked() }
    Shortcut { sequence: "Escape"; onActivated: MacQuit.cancel() }
}
