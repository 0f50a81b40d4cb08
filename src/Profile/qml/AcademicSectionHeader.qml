import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Theme

// Title, subtitle and the bordered plus button of one half of the academic records.
RowLayout {
    id: header
    property string title
    property string subtitle
    signal add()

    spacing: 12

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 3
        TindrelText {
            text: header.title
            font.pixelSize: TindrelStyle.title3Size
            font.bold: true
            color: Theme.ink
        }
        TindrelText {
            Layout.fillWidth: true
            text: header.subtitle
            font.pixelSize: TindrelStyle.captionSize
            color: TindrelStyle.secondaryText
            elide: Text.ElideRight
        }
    }

    Button {
        Layout.alignment: Qt.AlignTop
        objectName: "add" + header.title
        implicitWidth: 34
        implicitHeight: 26
        icon.source: Symbols.url("plus")
        icon.color: Theme.ink
        icon.width: 14
        icon.height: 14
        Accessible.name: Localization.format(qsTr("Add %@"), [header.title])
        background: Rectangle {
            radius: 6
            color: parent.down ? TindrelStyle.quaternaryFill : TindrelStyle.controlFill
            border.width: parent.visualFocus ? 2 : 1
            border.color: parent.visualFocus ? TindrelStyle.focusRing : TindrelStyle.controlStroke
        }
        onClicked: header.add()
    }
}
