import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.Theme

// One way of choosing subjects: a card with a symbol, a title and a subtitle.
AbstractButton {
    id: method

    property string title
    property string subtitle
    property string symbol
    property color tint

    implicitHeight: Math.max(panel.implicitHeight, 112)
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: title

    contentItem: Item {}
    background: GlassPanel {
        id: panel
        padding: 16
        cornerRadius: 28
        interactive: true
        Column {
            width: parent.width
            spacing: 12
            TindrelSymbol { name: method.symbol; size: 20; color: method.tint }
            TindrelText {
                width: parent.width
                wrapMode: Text.Wrap
                text: method.title
                font.pixelSize: TindrelStyle.subheadlineSize + 1.5
                font.bold: true
            }
            TindrelText {
                width: parent.width
                wrapMode: Text.Wrap
                text: method.subtitle
                font.pixelSize: TindrelStyle.captionSize + 1
                color: TindrelStyle.secondaryText
            }
        }
    }
}
