import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Desktop.Settings

// "Import Backup": how backup tasks that match stored ones are taken in, or nothing at all.
Dialog {
    id: dialog

    property string message

    signal strategyChosen(int strategy)
    signal cancelled()

    title: qsTr("Import Backup")
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 80 : 440, 440)
    modal: true
    padding: 20
    topPadding: 4
    closePolicy: Popup.CloseOnEscape
    focus: true
    onRejected: cancelled()

    header: Label {
        text: dialog.title
        textFormat: Text.PlainText
        font.bold: true
        padding: 20
        bottomPadding: 4
    }

    contentItem: ColumnLayout {
        spacing: 14
        Label {
            Layout.fillWidth: true
            visible: dialog.message !== ""
            text: dialog.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
        Repeater {
            model: [
                { text: qsTr("Skip Duplicates"), strategy: MacBackupSettingsState.SkipDuplicates },
                { text: qsTr("Overwrite Matching Tasks"), strategy: MacBackupSettingsState.OverwriteMatching },
                { text: qsTr("Import All as New"), strategy: MacBackupSettingsState.ImportAllAsNew }
            ]
            delegate: Button {
                required property var modelData
                required property int index
                objectName: "strategy-" + index
                Layout.fillWidth: true
                text: modelData.text
                highlighted: index === 0
                focus: index === 0
                onClicked: {
                    dialog.close()
                    dialog.strategyChosen(modelData.strategy)
                }
                TindrelFocusRing { shown: parent.visualFocus }
            }
        }
        Button {
            objectName: "cancelImport"
            Layout.fillWidth: true
            text: qsTr("Cancel")
            onClicked: dialog.reject()
            TindrelFocusRing { shown: parent.visualFocus }
        }
    }
}
