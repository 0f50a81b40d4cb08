import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Desktop.Window

// The alert shown when the student closes the last main window and has not chosen what that does:
// its own small window over the main one, which stays until the answer. Return takes the default
// button, Escape cancels the close.
TindrelApplicationWindow {
    id: alert
    objectName: "closeAlert"
    title: "Tindrel"
    // A question, not a document: nothing to minimise, maximise or close. Window managers keep
    // their minimise and maximise buttons on any framed window whatever its hints ask (openbox
    // ignores the Motif hints' buttons), so the alert draws its own edge and moves by its face;
    // Escape still cancels the close.
    flags: Qt.Dialog | Qt.FramelessWindowHint
    modality: Qt.ApplicationModal
    width: 440
    height: Math.max(column.implicitHeight + 40, 160)
    minimumWidth: 440
    maximumWidth: 440
    minimumHeight: height
    maximumHeight: height
    visible: MacLifecycle.isShowingCloseAlert

    onVisibleChanged: if (visible) { requestActivate(); defaultButton.forceActiveFocus() }
    onClosing: (close) => { if (MacLifecycle.isShowingCloseAlert) MacLifecycle.cancelClose() }

    // Dragged anywhere but its buttons, the window moves as a framed one would.
    DragHandler {
        target: null
        onActiveChanged: if (active) alert.startSystemMove()
    }
    Rectangle {
        anchors.fill: parent
        z: 1
        color: "transparent"
        border.width: 1
        border.color: TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.22) : Qt.rgba(0, 0, 0, 0.22)
    }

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
                Layout.fillWidth: true
                text: MacLifecycle.closeAlertTitle
                wrapMode: Text.Wrap
                font.weight: Font.Bold
                Accessible.role: Accessible.Heading
            }
            TindrelText {
                Layout.fillWidth: true
                text: MacLifecycle.closeAlertMessage
                wrapMode: Text.Wrap
                font.pixelSize: TindrelStyle.calloutSize
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                Layout.topMargin: 10
                spacing: 8
                Button {
                    id: secondButton
                    objectName: "closeAlertSecondButton"
                    text: MacLifecycle.closeAlertOffersBackground ? MacLifecycle.quitTitle : MacLifecycle.keepWindowTitle
                    onClicked: MacLifecycle.closeAlertOffersBackground ? MacLifecycle.chooseQuit() : MacLifecycle.cancelClose()
                    TindrelFocusRing { shown: secondButton.activeFocus }
                }
                Button {
                    id: defaultButton
                    objectName: "closeAlertDefaultButton"
                    highlighted: true
                    text: MacLifecycle.closeAlertOffersBackground ? MacLifecycle.backgroundTitle : MacLifecycle.quitTitle
                    onClicked: MacLifecycle.closeAlertOffersBackground ? MacLifecycle.chooseBackground() : MacLifecycle.chooseQuit()
                    TindrelFocusRing { shown: defaultButton.activeFocus }
                }
            }
        }
    }
    Shortcut { sequences: ["Return", "Enter"]; onActivated: (secondButton.activeFocus ? secondButton : defaultButton).clicked() }
    Shortcut { sequence: "Escape"; onActivated: MacLifecycle.cancelClose() }
}
