import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Update

// About Tindrel: the application's mark, name, version and what it is for.
Dialog {
    id: about
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 360
    modal: true
    padding: 24
    closePolicy: Popup.CloseOnEscape
    title: qsTr("About Tindrel")
    header: null

    ColumnLayout {
        width: about.availableWidth
        spacing: 8
        TindrelLogoMark {
            Layout.alignment: Qt.AlignHCenter
            size: 84
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 6
            text: Qt.application.name
            textFormat: Text.PlainText
            font.pixelSize: 20
            font.bold: true
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Version %1").arg(SoftwareUpdater.versionText)
            textFormat: Text.PlainText
            opacity: 0.7
        }
        Label {
            Layout.fillWidth: true
            Layout.topMargin: 6
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("A study planner for IB and IGCSE students. Your data stays on this device.")
            textFormat: Text.PlainText
        }
    }
    footer: DialogButtonBox {
        alignment: Qt.AlignHCenter
        padding: 16
        Button {
            id: okButton
            text: qsTr("OK")
            highlighted: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            TindrelFocusRing { shown: okButton.visualFocus }
        }
    }
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: about.visible
        onActivated: about.accept()
    }
}
