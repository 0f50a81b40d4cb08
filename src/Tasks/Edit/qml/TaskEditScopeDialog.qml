import QtQuick
import QtQuick.Controls
import Tindrel.Components

// "Apply to Repeating Task": which occurrences a save changes, in the scopes' order, then Cancel.
Dialog {
    id: dialog
    signal scopeChosen(int scope)
    signal cancelled()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 80 : 360, 360)
    modal: true
    padding: 20
    topPadding: 4
    closePolicy: Popup.CloseOnEscape
    focus: true
    onRejected: cancelled()

    header: Label {
        text: qsTr("Apply to Repeating Task")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.bold: true
        padding: 20
        bottomPadding: 8
    }
    contentItem: Column {
        spacing: 8
        Repeater {
            model: [qsTr("This Occurrence Only"), qsTr("This and Future Occurrences"), qsTr("Entire Series")]
            delegate: Button {
                required property string modelData
                required property int index
                objectName: "scopeButton" + index
                width: dialog.availableWidth
                text: modelData
                highlighted: index === 0
                focus: index === 0
                onClicked: {
                    dialog.close()
                    dialog.scopeChosen(index)
                }
                TindrelFocusRing { shown: parent.visualFocus }
            }
        }
        Button {
            objectName: "scopeCancel"
            width: dialog.availableWidth
            text: qsTr("Cancel")
            flat: true
            onClicked: dialog.reject()
            TindrelFocusRing { shown: parent.visualFocus }
        }
    }
}
