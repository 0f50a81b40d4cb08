import QtQuick
import Qt5Compat.GraphicalEffects
import Tindrel.Components
import Tindrel.Profile

// The round avatar: the stored picture filled into the circle, or the initials on the accent gradient.
Item {
    id: avatar
    property string name
    property real size: 28
    property color accent: TindrelStyle.blue

    width: size
    height: size
    Accessible.ignored: true

    // Every avatar follows the one revision counter, so a saved picture shows everywhere at once.
    readonly property int revision: ProfileAvatars ? ProfileAvatars.revision : 0
    readonly property bool hasPicture: ProfileAvatars ? ProfileAvatars.hasImage : false

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        visible: !avatar.hasPicture
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.lighter(avatar.accent, 1.25) }
            GradientStop { position: 1; color: avatar.accent }
        }
        Text {
            anchors.centerIn: parent
            text: ProfileAvatars ? ProfileAvatars.initials(avatar.name) : "P"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: avatar.size * 0.38
            font.weight: Font.DemiBold
        }
    }

    Image {
        id: picture
        anchors.fill: parent
        visible: false
        source: avatar.hasPicture ? "image://profileavatar/" + avatar.revision : ""
        cache: false
        fillMode: Image.PreserveAspectCrop
        sourceSize: Qt.size(avatar.size * 2, avatar.size * 2)
    }
    Rectangle {
        id: mask
        anchors.fill: parent
        radius: width / 2
        visible: false
    }
    OpacityMask {
        anchors.fill: parent
        visible: avatar.hasPicture
        source: picture
        maskSource: mask
    }
}
