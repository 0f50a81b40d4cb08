import QtQuick
import Tindrel.Theme

// Every palette colour as a swatch, over a backdrop so the white-alpha glass colours show.
Rectangle {
    id: root
    property ThemeColors colors: Theme
    width: 640
    height: 420
    color: colors.dark ? "#1b2230" : "#dfe7f2"

    readonly property var names: ["ink", "blue", "green", "deepGreen", "amber", "onAccent",
        "glassTint", "glassFill", "glassStroke", "controlFill", "controlStroke", "buttonStroke"]

    Rectangle {
        objectName: "accent"
        x: 16; y: 16; width: parent.width - 32; height: 56; radius: 12
        gradient: AccentGradient { colors: root.colors }
        Text {
            anchors.centerIn: parent
            text: "Accent"
            color: root.colors.onAccent
            font.pixelSize: 20
            font.bold: true
        }
    }

    Grid {
        x: 16; y: 88
        columns: 4
        spacing: 12
        Repeater {
            model: root.names
            Column {
                spacing: 4
                Rectangle {
                    objectName: "swatch-" + modelData
                    width: 140; height: 56; radius: 8
                    color: root.colors[modelData]
                    border.color: root.colors.ink
                    border.width: 1
                }
                Text {
                    text: modelData
                    color: root.colors.ink
                    font.pixelSize: 13
                }
            }
        }
    }
}
