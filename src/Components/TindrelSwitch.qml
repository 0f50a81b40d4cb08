import QtQuick
import QtQuick.Templates as T

// The application's one on/off switch: an accent-tinted track with the knob on the right when on,
// a visible grey track with the knob on the left when off, the same in light and dark. Built on
// the template so no platform style repaints it with its own palette.
T.Switch {
    id: control
    property color tint: TindrelStyle.blue

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding,
                            implicitIndicatorWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 2
    spacing: 8
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    opacity: enabled ? 1 : 0.45

    indicator: Rectangle {
        id: track
        implicitWidth: 38
        implicitHeight: 22
        x: control.text ? (control.mirrored ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        color: control.checked ? control.tint : TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.22) : Qt.rgba(0, 0, 0, 0.16)
        border.width: control.checked ? 0 : 1
        border.color: TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.18) : Qt.rgba(0, 0, 0, 0.12)
        Behavior on color { ColorAnimation { duration: 120 } }

        Rectangle {
            width: track.height - 4
            height: width
            radius: width / 2
            y: 2
            x: control.visualPosition * (track.width - width - 4) + 2
            color: control.pressed ? "#e6e6e6" : "#ffffff"
            border.width: 0.5
            border.color: Qt.rgba(0, 0, 0, 0.25)
            Behavior on x { enabled: !control.pressed; NumberAnimation { duration: 120 } }
        }

        TindrelFocusRing { shown: control.visualFocus; radius: height / 2 }
    }

    contentItem: Text {
        textFormat: Text.PlainText
        leftPadding: control.text && !control.mirrored ? control.indicator.width + control.spacing : 0
        rightPadding: control.text && control.mirrored ? control.indicator.width + control.spacing : 0
        text: control.text
        font: control.font
        color: TindrelStyle.ink
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        visible: control.text.length > 0
    }
}
