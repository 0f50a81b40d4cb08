import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// One group of a grouped form: an optional header above a rounded surface holding rows.
ColumnLayout {
    id: section
    property string header
    property string footer
    default property alias rows: body.data
    spacing: 6
    Layout.fillWidth: true

    Label {
        visible: section.header.length > 0
        text: section.header
        color: TindrelStyle.secondaryText
        font.pointSize: TindrelStyle.subheadlineSize
        font.weight: Font.DemiBold
        leftPadding: 12
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: body.implicitHeight + 20
        radius: 10
        color: TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.065) : TindrelStyle.controlBackground
        border.width: 0.75
        border.color: TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(0, 0, 0, 0.08)
        ColumnLayout {
            id: body
            x: 14
            y: 10
            width: parent.width - 28
            spacing: 10
        }
    }
    Label {
        visible: section.footer.length > 0
        text: section.footer
        color: TindrelStyle.secondaryText
        font.pointSize: TindrelStyle.captionSize
        leftPadding: 12
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
    }
}
