import QtQuick
import Qt5Compat.GraphicalEffects

// The brand mark: the light or dark artwork fitted into a square `size` points wide.
Item {
    id: root
    property real size: 84

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Tindrel")

    DropShadow {
        anchors.fill: mark
        source: mark
        z: -1
        transparentBorder: true
        horizontalOffset: 0
        verticalOffset: 0.05 * root.size
        radius: 0.1 * root.size
        samples: Math.min(64, Math.round(0.2 * root.size) + 1)
        color: Qt.rgba(0, 0, 0, TindrelStyle.dark ? 0.18 : 0.08)
    }
    Image {
        id: mark
        anchors.fill: parent
        source: TindrelStyle.dark ? "icons/TindrelBrandDark.svg" : "icons/TindrelBrandLight.svg"
        sourceSize: Qt.size(Math.ceil(root.size * 2), Math.ceil(root.size * 2))
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
}
