import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.Theme
import Tindrel.Onboarding.Entrance

// The entrance film over the freshly shown dashboard: one clock drives every frame, Escape or the
// skip button ends it, and `completed` fires exactly once.
Item {
    id: film

    // Landing rectangles in this item's coordinates, keyed by mark name, over the marked places.
    property var landing: ({})
    // Land on the places the dashboard marks with `EntranceLanding.mark`.
    property bool collectsLandings: true
    readonly property alias canvas: canvas
    property bool homeIsDark: Theme.dark
    // Left to the desktop's setting unless a host or a test decides.
    property alias reduceMotion: player.reduceMotion
    readonly property alias player: player

    signal completed()

    Accessible.role: Accessible.Pane
    // Escape reaches the film through its focus as well, so it skips even before the window is
    // activated; the shortcut covers the active window. Both roads end in the one completion.
    focus: true
    Keys.onEscapePressed: if (skip.visible) player.finish()
    Component.onCompleted: forceActiveFocus()

    EntranceMotionPreference {
        id: motion
    }

    EntranceFilmPlayer {
        id: player
        reduceMotion: motion.reduceMotion
        // The window going away (minimised or hidden) or the app losing the focus pauses the film;
        // the time it spends paused is never counted.
        active: film.Window.window !== null && film.Window.window.visibility !== Window.Minimized
                && film.Window.window.visibility !== Window.Hidden
                && Qt.application.state === Qt.ApplicationActive
        onCompleted: film.completed()
    }

    Timer {
        interval: 16
        repeat: true
        running: player.running
        triggeredOnStart: true
        onTriggered: player.advance()
    }

    EntranceFilmCanvas {
        id: canvas
        anchors.fill: parent
        collectsLandings: film.collectsLandings
        time: player.time
        reducedMotion: player.reduceMotion
        homeIsDark: film.homeIsDark
        landing: film.landing
        Accessible.ignored: true
    }

    // Swallows pointer input meant for the dashboard beneath while the film plays.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    AbstractButton {
        id: skip
        objectName: "entranceSkipButton"
        visible: !player.reduceMotion
        anchors { top: parent.top; right: parent.right; margins: 20 }
        width: 44
        height: 44
        focusPolicy: Qt.NoFocus
        Accessible.name: qsTr("Skip")
        onClicked: player.finish()
        background: Rectangle {
            radius: width / 2
            color: film.homeIsDark ? Qt.rgba(0.16, 0.17, 0.19, 0.78) : Qt.rgba(0.97, 0.97, 0.98, 0.78)
            border.width: 0.5
            border.color: film.homeIsDark ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(0, 0, 0, 0.08)
        }
        contentItem: Item {
            TindrelSymbol {
                anchors.centerIn: parent
                name: "xmark"
                size: 14
                color: film.homeIsDark ? "#ebeef2" : "#172029"
            }
        }
    }

    Shortcut {
        sequences: [StandardKey.Cancel]
        enabled: skip.visible
        context: Qt.WindowShortcut
        onActivated: player.finish()
    }

    Component.onDestruction: player.stop()
}
