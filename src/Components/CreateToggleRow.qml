import QtQuick

// A switch row of the creation forms: the label in the headline font, the switch in the type's colour.
Item {
    id: root
    property string title
    property bool checked
    property color tint: TindrelStyle.blue
    signal toggled(bool checked)
    implicitHeight: 30
    opacity: enabled ? 1 : 0.5

    Text {
        textFormat: Text.PlainText
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        color: TindrelStyle.ink
        font.pixelSize: TindrelStyle.headlineSize + 1
        font.bold: true
    }
    TindrelSwitch {
        id: control
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        checked: root.checked
        tint: root.tint
        Accessible.name: root.title
        onToggled: root.toggled(checked)
    }
}
