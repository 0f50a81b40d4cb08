import QtQuick
import QtQuick.Layouts
import Tindrel.Components

// One section of the AI screens' grouped forms: an optional header over a rounded panel of rows.
ColumnLayout {
    id: section
    property string title
    default property alias rows: column.data
    spacing: 6
    Layout.fillWidth: true

    TindrelText {
        visible: section.title.length > 0
        Layout.leftMargin: 12
        text: section.title
        color: TindrelStyle.secondaryText
        font.pixelSize: TindrelStyle.subheadlineSize
        font.weight: Font.DemiBold
        Accessible.role: Accessible.Heading
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: column.implicitHeight + 20
        radius: 10
        color: TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.05) : "white"
        border.width: 0.5
        border.color: TindrelStyle.quaternaryFill
        ColumnLayout {
            id: column
            x: 14
            y: 10
            width: parent.width - 28
            spacing: 10
        }
    }
}
