import QtQuick
import QtQuick.Window
import Tindrel.Intelligence
import Tindrel.Intelligence.ChatWindow

// The floating Ask-AI panel: the assistant's chat in a frameless glass tool window above ordinary
// windows. The controller places it and answers its three requests.
Window {
    id: panel
    property string userName
    property bool expanded: false
    signal expandRequested()
    signal openMainRequested()
    signal closeRequested()

    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    color: "transparent"

    TindrelSiriGlassBackdrop {
        anchors.fill: parent
        cornerRadius: 28
    }
    IntelligenceChatView {
        objectName: "chatView"
        anchors.fill: parent
        focus: true
        userName: panel.userName
        hasDrawerToggle: false
        isDrawerExpanded: false
        hasPlanningSwitch: false
        hasFloatingActions: true
        isFloatingExpanded: panel.expanded
        onToggleExpand: panel.expandRequested()
        onOpenMain: panel.openMainRequested()
        onClose: panel.closeRequested()
        Keys.onEscapePressed: panel.closeRequested()
    }
}
