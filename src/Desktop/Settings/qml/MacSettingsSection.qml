import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// One group of a grouped settings form: an optional header over a rounded box of rows.
ColumnLayout {
    id: section

    property string title
    default property alias rows: box.data

    spacing: 6
    Layout.fillWidth: true

    Label {
        textFormat: Text.PlainText
        visible: section.title !== ""
        text: section.title
        font.pixelSize: TindrelStyle.calloutSize
        font.bold: true
        color: TindrelStyle.secondaryText
        leftPadding: 4
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: box.implicitHeight + 16
        radius: 8
        color: TindrelStyle.controlBackground
        border.color: TindrelStyle.quaternaryFill
        ColumnLayout {
            id: box
            anchors.fill: parent
            anchors.margins: 8
            spacing: 6
        }
    }
}
