import QtQuick
import QtQuick.Controls
import Tindrel.Components

// One card of the chooser's type grid: the type's symbol on its colour and its name.
AbstractButton {
    id: root
    property string type
    property string title
    property string symbol
    property color tint: TindrelStyle.blue

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    implicitHeight: 136
    Accessible.role: Accessible.Button
    Accessible.name: title
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Item {
        GlassPanel {
            anchors.fill: parent
            padding: 16
            cornerRadius: 18
            tint: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.12)
            interactive: true
        }
        Rectangle {
            anchors.fill: parent
            radius: 18
            color: TindrelStyle.dark ? "#ffffff" : "#000000"
            opacity: root.pressed ? 0.06 : (root.hovered ? 0.03 : 0)
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: 21
            color: "transparent"
            border.width: 2
            border.color: TindrelStyle.focusRing
            visible: root.visualFocus
        }
    }
    contentItem: Item {
        Column {
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 14
            Rectangle {
                width: 42
                height: 42
                radius: 14
                color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.12)
                TindrelSymbol { anchors.centerIn: parent; name: root.symbol; size: 20; color: root.tint }
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                text: root.title
                color: TindrelStyle.ink
                font.pixelSize: TindrelStyle.headlineSize + 2
                font.bold: true
                maximumLineCount: 1
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.round((TindrelStyle.headlineSize + 2) * 0.78)
            }
        }
    }
}
