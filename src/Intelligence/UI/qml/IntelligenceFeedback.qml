import QtQuick
import QtQuick.Layouts
import Tindrel.Components

// An inline message row of the AI sheets: a warning, or an error.
RowLayout {
    property string message
    property bool isError: false
    spacing: 6
    TindrelText {
        Layout.fillWidth: true
        text: parent.message
        color: parent.isError ? "red" : "orange"
        wrapMode: Text.Wrap
    }
}
