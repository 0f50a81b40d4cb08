import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// What the desktop did not open, said where the student asked for it: the reason, and the path or
// address in a field to select or copy.
ColumnLayout {
    id: failure
    property string message
    property string target
    property color tint: TindrelStyle.pair("#ff3b30", "#ff453a")
    visible: message.length > 0
    spacing: 4

    TindrelText {
        objectName: "openFailureMessage"
        Layout.fillWidth: true
        text: failure.message
        wrapMode: Text.Wrap
        font.pixelSize: TindrelStyle.captionSize
        color: failure.tint
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 6
        TextField {
            id: field
            objectName: "openFailureTarget"
            Layout.fillWidth: true
            readOnly: true
            selectByMouse: true
            text: failure.target
            font.pixelSize: TindrelStyle.captionSize
            Accessible.name: failure.target
        }
        Button {
            objectName: "openFailureCopy"
            text: qsTr("Copy")
            onClicked: {
                field.selectAll()
                field.copy()
                field.deselect()
            }
        }
    }
}
