import QtQuick
import QtQuick.Layouts
import Tindrel.Components

// The mark of the back-end that answers now.
RowLayout {
    spacing: 4
    TindrelSymbol { name: "checkmark.circle.fill"; color: TindrelStyle.pair("#248a3d", "#30d158"); size: 13 }
    TindrelText { text: qsTr("Active"); font.pixelSize: TindrelStyle.captionSize; font.weight: Font.Medium }
}
