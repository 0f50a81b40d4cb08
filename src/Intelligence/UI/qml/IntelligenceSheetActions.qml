import QtQuick
import QtQuick.Layouts

// The bottom action bar of the AI sheets: leading content, a flexible space, trailing content.
ColumnLayout {
    default property alias trailing: trailingRow.data
    property alias leading: leadingRow.data
    spacing: 0
    Rectangle { Layout.fillWidth: true; height: 1; color: Qt.rgba(0.5, 0.5, 0.5, 0.3) }
    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        spacing: 12
        RowLayout { id: leadingRow }
        Item { Layout.fillWidth: true }
        RowLayout { id: trailingRow }
    }
}
