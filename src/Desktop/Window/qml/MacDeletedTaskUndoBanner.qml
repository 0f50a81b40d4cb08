import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Tindrel.Components

// The banner of a staged deletion: trash symbol, the count, and "Undo".
Item {
    id: banner
    property string text
    signal undo()

    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 20

    RectangularGlow {
        anchors.fill: plate
        anchors.topMargin: 3
        anchors.bottomMargin: -3
        glowRadius: 8
        cornerRadius: plate.radius + glowRadius
        color: Qt.rgba(0, 0, 0, 0.2)
    }
    Rectangle {
        id: plate
        anchors.fill: parent
        radius: 10
        color: TindrelStyle.regularMaterial
    }
    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 12
        TindrelSymbol { name: "trash"; size: 16; color: TindrelStyle.primaryText }
        TindrelText { text: banner.text }
        Button {
            id: undoButton
            objectName: "undoButton"
            text: qsTr("Undo")
            highlighted: true
            onClicked: banner.undo()
            Keys.onReturnPressed: banner.undo()
            Keys.onEnterPressed: banner.undo()
            TindrelFocusRing { shown: undoButton.visualFocus }
        }
    }
}
