import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects

// The one call-to-action of a screen: a capsule in the accent gradient under a tinted glass layer.
AbstractButton {
    id: root
    property string title
    property string systemImage
    property bool isDisabled: false

    enabled: !isDisabled
    // A host may switch `enabled` itself; the capsule looks disabled either way.
    readonly property bool looksDisabled: isDisabled || !enabled
    focusPolicy: Qt.StrongFocus
    implicitWidth: Math.max(label.implicitWidth + 48, 160)
    implicitHeight: 56
    opacity: looksDisabled ? 0.45 : 1
    hoverEnabled: true

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: if (enabled) clicked()
    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()

    background: Item {
        Item {
            id: capsule
            anchors.fill: parent

            Rectangle {
                anchors.fill: parent
                radius: height / 2
                opacity: root.looksDisabled ? 0.36 : 0.74
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: TindrelStyle.blue }
                    GradientStop { position: 1; color: TindrelStyle.green }
                }
            }
            // The glass layer: the blue tint and a soft highlight that answers pointer and press.
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: Qt.rgba(TindrelStyle.blue.r, TindrelStyle.blue.g, TindrelStyle.blue.b, root.looksDisabled ? 0.12 : 0.24)
            }
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                opacity: root.looksDisabled ? 0.5 : (root.pressed ? 0.25 : (root.hovered ? 1.2 : 1))
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.26) }
                    GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, 0.04) }
                    GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
                }
                Behavior on opacity { NumberAnimation { duration: 120 } }
            }
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: "transparent"
                border.width: 1
                border.color: TindrelStyle.buttonStroke
                opacity: root.looksDisabled ? 0.48 : 1
            }
        }
        // The shadow: the capsule's own shape, offset 10 down, blurred by 18.
        RectangularGlow {
            z: -1
            x: 0
            y: 10
            width: capsule.width
            height: capsule.height
            glowRadius: 9
            spread: 0
            cornerRadius: height / 2 + glowRadius
            color: Qt.rgba(TindrelStyle.blue.r, TindrelStyle.blue.g, TindrelStyle.blue.b, root.looksDisabled ? 0.08 : 0.22)
        }
        TindrelFocusRing {
            anchors.margins: -4
            radius: height / 2
            shown: root.visualFocus
        }
    }

    contentItem: Item {
        Row {
            id: label
            anchors.centerIn: parent
            spacing: 10
            width: Math.min(implicitWidth, parent.width - 32)

            TindrelText {
                id: titleText
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, label.parent.width - 32 - symbol.width - label.spacing)
                text: root.title
                color: TindrelStyle.onAccent
                font.pixelSize: TindrelStyle.headlineSize
                font.bold: true
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: TindrelStyle.headlineSize * 0.82
                elide: Text.ElideRight
            }
            TindrelSymbol {
                id: symbol
                anchors.verticalCenter: parent.verticalCenter
                name: root.systemImage
                color: TindrelStyle.onAccent
                size: TindrelStyle.headlineSize + 2
            }
        }
    }
}
