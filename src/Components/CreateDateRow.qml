import QtQuick

// A labelled date-only picker row.
Item {
    id: root
    property string title
    property alias pickerName: picker.objectName
    property alias date: picker.date
    property color tint: TindrelStyle.blue
    signal picked(date value)
    implicitHeight: picker.implicitHeight

    Text {
        textFormat: Text.PlainText
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        color: TindrelStyle.ink
        font.pixelSize: TindrelStyle.bodySize
    }
    TindrelDatePicker {
        id: picker
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        label: root.title
        tint: root.tint
        onPicked: value => root.picked(value)
    }
}
