import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// One group of the AI settings form: a header over a rounded box of rows, and an optional footer.
ColumnLayout {
    id: section
    property string title
    property string footer
    default property alias rows: box.data
    spacing: 6
    Layout.fillWidth: true

    TindrelText {
        visible: section.title !== ""
        text: section.title
        font.pixelSize: TindrelStyle.calloutSize
        font.bold: true
        color: TindrelStyle.secondaryText
        leftPadding: 4
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: box.implicitHeight + 20
        radius: 8
        color: TindrelStyle.controlBackground
        border.color: TindrelStyle.quaternaryFill
        ColumnLayout {
            id: box
            anchors.fill: parent
            anchors.margins: 10
            spacing: 10
        }
    }
    TindrelText {
        visible: section.footer !== ""
        Layout.fillWidth: true
        text: section.footer
        wrapMode: Text.Wrap
        font.pixelSize: TindrelStyle.captionSize
        color: TindrelStyle.secondaryText
        leftPadding: 4
    }
}
