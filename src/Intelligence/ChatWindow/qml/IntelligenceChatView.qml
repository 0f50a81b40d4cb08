import QtQuick
import Tindrel.Components
import Tindrel.Intelligence

// The assistant's conversation window. A host with a drawer of its own sets `hasDrawerToggle`
// and answers `workspaceDrawerToggle`; the floating panel sets `hasFloatingActions` and answers
// `toggleExpand`, `openMain` and `close`; the planning button shows when `hasPlanningSwitch`.
Item {
    property string userName
    property var session: AIChatSession
    property bool hasDrawerToggle: false
    property bool isDrawerExpanded: false
    property bool isFloatingExpanded: false
    property bool hasPlanningSwitch: false
    property bool hasFloatingActions: false
    signal workspaceDrawerToggle()
    signal switchToPlanning()
    signal toggleExpand()
    signal openMain()
    signal close()
    implicitWidth: 720
    implicitHeight: 600
}
