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

    // Frameless, so the window manager draws no border to drag: the outer 6 px of each edge and
    // corner hand a press to the window manager's own resize.
    component ResizeEdge: MouseArea {
        required property int edges
        cursorShape: edges === (Qt.LeftEdge | Qt.TopEdge) || edges === (Qt.RightEdge | Qt.BottomEdge) ? Qt.SizeFDiagCursor
                   : edges === (Qt.RightEdge | Qt.TopEdge) || edges === (Qt.LeftEdge | Qt.BottomEdge) ? Qt.SizeBDiagCursor
                   : edges === Qt.LeftEdge || edges === Qt.RightEdge ? Qt.SizeHorCursor : Qt.SizeVerCursor
        onPressed: panel.startSystemResize(edges)
        z: 10
    }
    readonly property int edgeWidth: 6
    ResizeEdge { objectName: "resizeLeft"; edges: Qt.LeftEdge; x: 0; y: panel.edgeWidth; width: panel.edgeWidth; height: panel.height - 2 * panel.edgeWidth }
    ResizeEdge { objectName: "resizeRight"; edges: Qt.RightEdge; x: panel.width - panel.edgeWidth; y: panel.edgeWidth; width: panel.edgeWidth; height: panel.height - 2 * panel.edgeWidth }
    ResizeEdge { objectName: "resizeTop"; edges: Qt.TopEdge; x: panel.edgeWidth; y: 0; width: panel.width - 2 * panel.edgeWidth; height: panel.edgeWidth }
    ResizeEdge { objectName: "resizeBottom"; edges: Qt.BottomEdge; x: panel.edgeWidth; y: panel.height - panel.edgeWidth; width: panel.width - 2 * panel.edgeWidth; height: panel.edgeWidth }
    ResizeEdge { objectName: "resizeTopLeft"; edges: Qt.LeftEdge | Qt.TopEdge; x: 0; y: 0; width: panel.edgeWidth; height: panel.edgeWidth }
    ResizeEdge { objectName: "resizeTopRight"; edges: Qt.RightEdge | Qt.TopEdge; x: panel.width - panel.edgeWidth; y: 0; width: panel.edgeWidth; height: panel.edgeWidth }
    ResizeEdge { objectName: "resizeBottomLeft"; edges: Qt.LeftEdge | Qt.BottomEdge; x: 0; y: panel.height - panel.edgeWidth; width: panel.edgeWidth; height: panel.edgeWidth }
    ResizeEdge { objectName: "resizeBottomRight"; edges: Qt.RightEdge | Qt.BottomEdge; x: panel.width - panel.edgeWidth; y: panel.height - panel.edgeWidth; width: panel.edgeWidth; height: panel.edgeWidth }
}
