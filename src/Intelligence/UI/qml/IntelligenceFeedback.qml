import QtQuick
import QtQuick.Layouts
import Tindrel.Components

// An inline message of the AI sheets: a warning in orange beside a triangle, or an error in red
// beside a filled circle, so the two differ by shape as well as colour. The text wraps to
// its full height and can be selected and copied; a screen reader reads only the message.
RowLayout {
    id: feedback
    property string message
    property bool isError: false
    readonly property color tone: isError ? TindrelStyle.pair("#d0342c", "#ff6961") : TindrelStyle.pair("#c76a00", "#ff9f0a")
    spacing: 6

    TindrelSymbol {
        objectName: "feedbackSymbol"
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: 1
        name: feedback.isError ? "exclamationmark.circle.fill" : "exclamationmark.triangle.fill"
        color: feedback.tone
        size: 14
    }
    TextEdit {
        objectName: "feedbackText"
        Layout.fillWidth: true
        text: feedback.message
        textFormat: TextEdit.PlainText
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        color: feedback.tone
        font.pixelSize: TindrelStyle.calloutSize
        Accessible.role: Accessible.StaticText
        Accessible.name: feedback.message
    }
}
