import QtQuick
import QtQuick.Controls
import Tindrel.Components

// A settings toggle: a pill that fills with the accent colour when on, with the focus ring.
Switch {
    id: toggle

    focusPolicy: Qt.StrongFocus
    padding: 2
    spacing: 0
    implicitWidth: implicitIndicatorWidth + leftPadding + rightPadding
    implicitHeight: implicitIndicatorHeight + topPadding + bottomPadding

    indicator: Rectangle {
        implicitWidth: 34
        implicitHeight: 20
        x: toggle.leftPadding
        y: (toggle.height - height) / 2
        radius: height / 2
        opacity: toggle.enabled ? 1 : 0.45
        color: toggle.checked ? toggle.palette.highlight : (TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.18) : Qt.rgba(0, 0, 0, 0.12))
        Behavior on color { ColorAnimation { duration: 120 } }

        Rectangle {
            width: parent.height - 4
            height: width
            radius: width / 2
            y: 2
            x: toggle.checked ? parent.width - width - 2 : 2
            color: "#ffffff"
            border.color: Qt.rgba(0, 0, 0, 0.12)
            Behavior on x { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
        }
        TindrelFocusRing { shown: toggle.visualFocus; radius: parent.radius + 3 }
    }
    contentItem: Item {}
}
