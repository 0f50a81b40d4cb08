import QtQuick
import QtQuick.Window
import Tindrel.Intelligence
import Tindrel.Desktop.Tray

// The tray's panel: a frameless dark glass window the controller places near the tray item and
// sizes to its content; Escape asks it to close.
Window {
    id: panel
    required property MacMenuBarState menuState
    readonly property real contentWidth: view.implicitWidth
    readonly property real contentHeight: view.implicitHeight
    signal dismissed()

    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    color: "transparent"
    title: "Tindrel"
    width: contentWidth
    height: contentHeight

    TindrelSiriGlassBackdrop {
        anchors.fill: parent
        cornerRadius: 28
    }
    MacMenuBarView {
        id: view
        anchors.fill: parent
        menuState: panel.menuState
        focus: true
        Keys.onEscapePressed: panel.dismissed()
    }
}
