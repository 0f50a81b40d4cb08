import QtQuick
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Tindrel.Components

// The floating card of the account and help menus: rows on the window background, rounded 14.
FocusScope {
    id: card
    default property alias rows: column.data

    implicitHeight: column.implicitHeight + 16

    RectangularGlow {
        anchors.fill: plate
        anchors.topMargin: 8
        anchors.bottomMargin: -8
        glowRadius: 14
        cornerRadius: plate.radius + glowRadius
        color: Qt.rgba(0, 0, 0, 0.12)
    }
    Rectangle {
        id: plate
        anchors.fill: parent
        radius: 14
        color: TindrelStyle.windowBackground
        border.width: 0.5
        border.color: Qt.rgba(TindrelStyle.ink.r, TindrelStyle.ink.g, TindrelStyle.ink.b, 0.18)
    }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 8
        spacing: 0
    }
}
