import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Desktop.Tray

// The running recording in one line: the project, its frames and the seconds to the next capture,
// with capture now, pause or resume, and stop. It mirrors the recorder and keeps nothing itself.
Rectangle {
    id: strip
    required property MacMenuBarState menuState
    implicitHeight: line.implicitHeight + 16
    radius: 10
    color: Qt.rgba(1, 1, 1, 0.08)

    component StripButton: Rectangle {
        id: button
        property string glyph
        property string tip
        property color fill: Qt.rgba(1, 1, 1, 0.14)
        signal pressed()
        implicitWidth: 24
        implicitHeight: 24
        radius: 12
        color: fill
        Accessible.role: Accessible.Button
        Accessible.name: tip
        MacMenuGlyph { anchors.centerIn: parent; name: button.glyph; size: 10 }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            onClicked: button.pressed()
        }
        ToolTip.visible: area.containsMouse
        ToolTip.delay: 700
        ToolTip.text: tip
    }

    RowLayout {
        id: line
        x: 10
        y: 8
        width: parent.width - 20
        spacing: 8
        Rectangle {
            objectName: "statusDot"
            implicitWidth: 7
            implicitHeight: 7
            radius: 3.5
            color: strip.menuState.stripRecording ? "#ff453a" : "#ff9f0a"
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.minimumWidth: 4
            spacing: 1
            Text {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: strip.menuState.stripTitle
                color: "white"
                font.pixelSize: TindrelStyle.captionSize
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                textFormat: Text.PlainText
                objectName: "stripProgress"
                text: strip.menuState.stripProgress
                color: Qt.rgba(1, 1, 1, 0.68)
                font.pixelSize: TindrelStyle.caption2Size
            }
        }
        StripButton {
            objectName: "captureButton"
            glyph: "camera.fill"
            tip: strip.menuState.captureTitle
            onPressed: strip.menuState.captureNow()
        }
        StripButton {
            objectName: "pauseButton"
            glyph: strip.menuState.stripRecording ? "pause.fill" : "play.fill"
            tip: strip.menuState.pauseTitle
            onPressed: strip.menuState.togglePause()
        }
        StripButton {
            objectName: "stopButton"
            glyph: "stop.fill"
            tip: strip.menuState.stopTitle
            fill: Qt.rgba(1.0, 0.27, 0.23, 0.65)
            onPressed: strip.menuState.stopRecording()
        }
    }
}
