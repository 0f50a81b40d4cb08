import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.Theme

// One curriculum as a clickable card: its symbol on a tinted tile, title, subtitle and the selection mark.
AbstractButton {
    id: card

    property var curriculum: ({})
    readonly property bool isSelected: curriculum.isSelected === true
    readonly property color tint: Theme.dark ? curriculum.tintDark : curriculum.tintLight

    implicitHeight: panel.implicitHeight
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: curriculum.title
    Accessible.checkable: true
    Accessible.checked: isSelected
    scale: isSelected ? 1.012 : 1
    Behavior on scale { NumberAnimation { duration: 340; easing.type: Easing.OutBack; easing.overshoot: 0.8 } }

    contentItem: Item {}
    background: GlassPanel {
        id: panel
        padding: 20
        cornerRadius: 28
        interactive: true

        Row {
            width: parent.width
            spacing: 16
            Rectangle {
                width: 54
                height: 54
                radius: 18
                color: Qt.rgba(card.tint.r, card.tint.g, card.tint.b, 0.12)
                TindrelSymbol { anchors.centerIn: parent; name: card.curriculum.symbol; size: 24; color: card.tint }
            }
            Column {
                width: parent.width - 54 - 32 - 2 * parent.spacing
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                TindrelText {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: card.curriculum.title
                    font.pixelSize: TindrelStyle.headlineSize + 2
                    font.bold: true
                }
                TindrelText {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: card.curriculum.subtitle
                    font.pixelSize: TindrelStyle.subheadlineSize + 1
                    color: TindrelStyle.secondaryText
                }
            }
            TindrelSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: card.isSelected ? "checkmark.circle.fill" : "circle"
                size: 22
                width: 32
                color: card.isSelected ? card.tint : Qt.rgba(TindrelStyle.secondaryText.r, TindrelStyle.secondaryText.g,
                                                                TindrelStyle.secondaryText.b, 0.45)
            }
        }

        Rectangle {
            parent: panel
            anchors.fill: parent
            radius: 28
            color: "transparent"
            border.width: 1.5
            border.color: card.isSelected ? Qt.rgba(card.tint.r, card.tint.g, card.tint.b, 0.75) : "transparent"
            Behavior on border.color { ColorAnimation { duration: 340 } }
        }
    }
}
