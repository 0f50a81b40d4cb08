import QtQuick

// The small capital caption above a form field; the caller localises the text.
Text {
    textFormat: Text.PlainText
    color: TindrelStyle.secondaryText
    font.pixelSize: TindrelStyle.captionSize
    font.bold: true
    font.capitalization: Font.AllUppercase
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
