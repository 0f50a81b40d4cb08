import QtQuick
import QtQuick.Controls
import Tindrel.Components

// A sheet over the window: modal, centred, sized between its minimum and ideal size, closed with
// Escape or by its content. Its content is made anew each time it opens.
Popup {
    id: sheet
    property real minimumWidth: 380
    property real idealWidth: 640
    property real minimumHeight: 420
    property real idealHeight: 720
    property alias content: loader.sourceComponent
    /**
     * Or the content's file, compiled when the sheet first opens rather than with the view that
     * holds it, made with these properties (`Qt.binding` for a bound one).
     */
    property url contentSource
    property var contentProperties: ({})
    readonly property Item contentItemLoaded: loader.item
    /** The content has been made (each time the sheet opens). */
    signal contentMade(Item item)

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.max(minimumWidth, Math.min(idealWidth, parent ? parent.width - 40 : idealWidth))
    height: Math.max(minimumHeight, Math.min(idealHeight, parent ? parent.height - 40 : idealHeight))
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape

    background: Rectangle {
        radius: 12
        color: TindrelStyle.windowBackground
        border.width: 0.5
        border.color: TindrelStyle.quaternaryFill
    }
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, TindrelStyle.dark ? 0.45 : 0.25) }

    Loader {
        id: loader
        anchors.fill: parent
        active: sheet.opened || sheet.visible
        focus: true
        clip: true
        onActiveChanged: {
            if (active && sheet.contentSource.toString() !== "")
                setSource(sheet.contentSource, sheet.contentProperties)
        }
        onLoaded: sheet.contentMade(item)
    }
}
