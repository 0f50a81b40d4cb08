import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// A footnote of a settings form, in the caption font and the secondary colour.
Label {
    Layout.fillWidth: true
    Layout.leftMargin: 24
    Layout.rightMargin: 24
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    color: TindrelStyle.secondaryText
    font.pixelSize: TindrelStyle.captionSize + 1
}
