import QtQuick
import Tindrel.Components
import Tindrel.Theme

// One recognised part of the typed line; it has no action, the student edits the text instead.
Rectangle {
    id: root
    property string title
    property string systemImage
    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 14
    radius: height / 2
    // The glass fill vanishes on the opaque panels here; the quaternary fill keeps the capsule visible.
    color: TindrelStyle.quaternaryFill
    Accessible.role: Accessible.StaticText
    Accessible.name: title

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 5
        TindrelSymbol { anchors.verticalCenter: parent.verticalCenter; name: root.systemImage; size: 12; color: Theme.ink }
        TindrelText {
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            color: Theme.ink
            font.pixelSize: TindrelStyle.captionSize + 1
            font.weight: Font.DemiBold
        }
    }
}
