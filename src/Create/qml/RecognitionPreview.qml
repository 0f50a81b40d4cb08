import QtQuick
import QtQuick.Controls
import Tindrel.Components

// What the recogniser read in the typed line, and the button that applies it.
Column {
    id: root
    property var chips: []
    signal applyRequested()
    spacing: 10

    Flickable {
        width: root.width
        height: chipRow.height
        contentWidth: chipRow.width
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.HorizontalFlick
        Row {
            id: chipRow
            spacing: 8
            Repeater {
                model: root.chips
                delegate: RecognitionChip {
                    required property var modelData
                    title: modelData.title
                    systemImage: modelData.symbol
                }
            }
        }
    }
    Button {
        objectName: "applyButton"
        text: qsTr("Apply")
        font.pixelSize: TindrelStyle.subheadlineSize + 1
        font.weight: Font.DemiBold
        onClicked: root.applyRequested()
    }
}
