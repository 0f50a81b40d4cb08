import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// A label on the left and its value or control on the right.
RowLayout {
    id: row

    property string label
    property string value
    default property alias control: trailing.data

    Layout.fillWidth: true
    spacing: 8

    Label {
        text: row.label
        color: TindrelStyle.primaryText
        font.pixelSize: TindrelStyle.bodySize
        Layout.fillWidth: true
        elide: Text.ElideRight
    }
    Label {
        visible: row.value !== ""
        text: row.value
        textFormat: Text.PlainText
        color: TindrelStyle.secondaryText
        font.pixelSize: TindrelStyle.bodySize
    }
    RowLayout { id: trailing; visible: children.length > 0 }
}
