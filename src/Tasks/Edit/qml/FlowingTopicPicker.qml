import QtQuick
import QtQuick.Controls
import Tindrel.Components

// A wrapping grid of topic chips, at least 130 wide each; a click adds or removes the topic.
Grid {
    id: root
    property var topics: []
    property var selection: []
    signal toggled(string id)

    columns: Math.max(1, Math.floor((width + columnSpacing) / (130 + columnSpacing)))
    columnSpacing: 8
    rowSpacing: 8

    Repeater {
        model: root.topics
        delegate: AbstractButton {
            id: chip
            required property var modelData
            readonly property bool isSelected: root.selection.indexOf(modelData.id) >= 0
            objectName: "topicChip"
            width: (root.width - (root.columns - 1) * root.columnSpacing) / root.columns
            implicitHeight: label.implicitHeight + 18
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            checkable: false
            Accessible.role: Accessible.CheckBox
            Accessible.checked: isSelected
            Accessible.name: modelData.title
            onClicked: root.toggled(modelData.id)
            Keys.onSpacePressed: root.toggled(modelData.id)

            background: Rectangle {
                radius: 10
                color: chip.isSelected ? Qt.rgba(TindrelStyle.blue.r, TindrelStyle.blue.g, TindrelStyle.blue.b, 0.14)
                                       : (TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 0.08))
                border.width: chip.visualFocus ? 2 : 0
                border.color: TindrelStyle.focusRing
            }
            contentItem: Item {
                Row {
                    id: label
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, chip.width - 20)
                    spacing: 6
                    TindrelSymbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: chip.isSelected ? "checkmark.circle.fill" : "circle"
                        size: 12
                        color: chip.isSelected ? TindrelStyle.blue : TindrelStyle.secondaryText
                    }
                    TindrelText {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, chip.width - 38)
                        text: chip.modelData.title
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: TindrelStyle.ink
                        font.pixelSize: TindrelStyle.captionSize + 1
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }
}
