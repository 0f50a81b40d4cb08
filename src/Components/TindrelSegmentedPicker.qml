import QtQuick
import QtQuick.Layouts

// A form row: the title beside a text segmented picker.
RowLayout {
    id: root
    property var selection
    property var values: []
    property string title
    property var label: function (value) { return String(value) }
    property alias picker: picker
    signal activated(var value)

    spacing: 12

    TindrelText {
        Layout.fillWidth: true
        text: root.title
        elide: Text.ElideRight
    }
    MacModePicker {
        id: picker
        Layout.preferredWidth: implicitWidth
        Layout.preferredHeight: implicitHeight
        selection: root.selection
        values: root.values
        title: root.title
        label: root.label
        symbol: function (value) { return "circle" }
        showsLabels: true
        onActivated: value => root.activated(value)
    }
}
