import QtQuick
import Tindrel.Components
import Tindrel.Theme

// The full-window background of the AI screens: a deep blue-black gradient with a faint light
// at the top in dark mode, the window's own background in light mode.
Item {
    readonly property bool dark: Theme.dark
    Rectangle {
        anchors.fill: parent
        visible: !parent.dark
        color: TindrelStyle.windowBackground
    }
    Rectangle {
        anchors.fill: parent
        visible: parent.dark
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(0.015, 0.016, 0.022, 1) }
            GradientStop { position: 0.5; color: Qt.rgba(0.032, 0.036, 0.048, 1) }
            GradientStop { position: 1.0; color: Qt.rgba(0.055, 0.062, 0.082, 1) }
        }
    }
    Rectangle {
        visible: parent.dark
        width: parent.width
        height: parent.height * 0.28
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0.06) }
            GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, 0.015) }
            GradientStop { position: 1.0; color: "transparent" }
        }
    }
}
