import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Theme

// Seven round weekday chips, Sunday first; a pressed chip toggles its day in the draft.
RowLayout {
    id: chips
    property var weekdays: []
    property color tint: TindrelStyle.blue
    signal toggled(int weekday)
    spacing: 7
    Layout.fillWidth: true

    Repeater {
        model: chips.weekdays
        delegate: AbstractButton {
            required property var modelData
            Layout.fillWidth: true
            implicitHeight: 34
            Accessible.name: modelData.symbol
            Accessible.checked: modelData.selected
            onClicked: chips.toggled(modelData.weekday)
            contentItem: Item {
                Rectangle {
                    anchors.centerIn: parent
                    width: 34
                    height: 34
                    radius: 17
                    color: modelData.selected ? chips.tint : Qt.rgba(0.5, 0.5, 0.5, 0.12)
                }
                Text {
                    anchors.centerIn: parent
                    text: modelData.symbol
                    textFormat: Text.PlainText
                    font.pointSize: TindrelStyle.captionSize
                    font.bold: true
                    color: modelData.selected ? "white" : Theme.ink
                }
            }
        }
    }
}
