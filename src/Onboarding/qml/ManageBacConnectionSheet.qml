import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.ManageBac.Connection
import Tindrel.Theme

// The school-site connection sheet of the subject page: the official sign-in and the first full
// sync, made anew each time it opens; it closes when the sync is done or cancelled.
Popup {
    id: sheet

    property var store
    readonly property Item flowView: loader.item

    signal cancelled()
    /** The detected curriculum and its confidence, as the stored connection records them. */
    signal completed(string curriculum, string confidence)

    modal: true
    focus: true
    padding: 0
    anchors.centerIn: Overlay.overlay
    width: Math.max(680, Math.min(760, (parent ? parent.width : 760) - 40))
    height: Math.max(620, Math.min(700, (parent ? parent.height : 700) - 40))
    closePolicy: Popup.NoAutoClose
    background: Rectangle {
        radius: 12
        color: TindrelStyle.windowBackground
        border.width: 0.5
        border.color: TindrelStyle.quaternaryFill
    }
    // The page behind dims as it does behind the main window's sheets.
    Overlay.modal: Rectangle { objectName: "sheetDimmer"; color: Qt.rgba(0, 0, 0, TindrelStyle.dark ? 0.45 : 0.25) }

    Loader {
        id: loader
        anchors.fill: parent
        active: sheet.visible
        clip: true
        sourceComponent: ManageBacConnectionFlowView {
            store: sheet.store
            flowKind: "connect"
            onCompleted: sheet.completed(flow.completedCurriculum, flow.completedConfidence)
            onCancelled: sheet.cancelled()
        }
    }
}
