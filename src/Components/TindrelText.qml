import QtQuick

// Text from records and users is never read as markup.
Text {
    textFormat: Text.PlainText
    color: TindrelStyle.ink
    font.pixelSize: TindrelStyle.bodySize
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
