import QtQuick
import QtQuick.Controls
import Tindrel.Components

// Wraps a calendar row: a click opens the task's details in a popover beside it instead of
// navigating away. `canOpen` offers the popover's way on to the full task.
Item {
    id: root
    property var task: ({})
    property bool canOpen: false
    property bool shown: false
    default property alias label: holder.data
    signal openTask()

    objectName: "calendarTaskDetailsButton"
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: task.title || ""
    Accessible.onPressAction: shown = true
    Keys.onReturnPressed: shown = true
    Keys.onSpacePressed: shown = true

    onShownChanged: shown ? popup.open() : popup.close()

    Item {
        id: holder
        anchors.fill: parent
    }
    MouseArea {
        id: press
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.shown = true
    }
    TindrelFocusRing { radius: 8; shown: root.activeFocus && !popup.opened }

    Popup {
        id: popup
        // Beside the row on its leading side, the arrow's edge trailing; on the other side when the window has no room.
        x: root.mapToItem(null, 0, 0).x - width - 8 >= 8 ? -width - 8 : root.width + 8
        y: root.height / 2 - height / 2
        margins: 8
        padding: 0
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: root.shown = false
        background: Rectangle {
            radius: 12
            color: TindrelStyle.dark ? "#2c2c2e" : "#ffffff"
            border.width: 1
            border.color: TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(0, 0, 0, 0.12)
        }
        // A week shows a button for each of its tasks, and a popup makes its content item when it
        // is made itself: made only while this one shows, the details cost nothing until asked for.
        // It stays through the closing transition and goes once the popup is hidden.
        contentItem: Loader {
            active: popup.visible
            focus: true
            sourceComponent: CalendarTaskDetails {
                task: root.task
                canOpen: root.canOpen
                onClose: root.shown = false
                onOpenTask: {
                    root.shown = false
                    root.openTask()
                }
            }
        }
    }
}
