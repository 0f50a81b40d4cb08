import QtQuick
import QtQuick.Controls
import Tindrel.Components

// Progress as a named stage: a menu of the type's stages and a field for a stage of one's own,
// both editing the one stage name.
Column {
    id: root
    property string stageName
    property var options: []
    property color tint: TindrelStyle.blue
    signal edited(string stageName)
    spacing: 10

    Item {
        width: root.width
        height: menu.implicitHeight
        Text {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Stage")
            color: TindrelStyle.ink
            font.pixelSize: TindrelStyle.bodySize
        }
        ComboBox {
            id: menu
            anchors.right: parent.right
            width: Math.min(260, root.width * 0.6)
            model: root.options
            currentIndex: root.options.indexOf(root.stageName)
            displayText: currentIndex < 0 ? "" : currentText
            Accessible.name: qsTr("Stage")
            onActivated: index => root.edited(root.options[index])
        }
    }
    TextField {
        width: root.width
        text: root.stageName
        placeholderText: qsTr("Custom stage")
        color: root.tint
        font.pixelSize: TindrelStyle.subheadlineSize + 1
        font.weight: Font.DemiBold
        background: null
        leftPadding: 0
        Accessible.name: qsTr("Custom stage")
        onTextEdited: root.edited(text)
    }
}
