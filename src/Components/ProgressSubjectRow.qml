import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// The progress of one subject: its name, a percentage and a bar.
ColumnLayout {
    id: root
    property string title
    property real value: 0
    property color tint: TindrelStyle.blue

    spacing: 8
    Accessible.role: Accessible.ProgressBar
    Accessible.name: title
    Accessible.description: percentText.text

    RowLayout {
        Layout.fillWidth: true
        TindrelText {
            Layout.fillWidth: true
            text: root.title
            font.pixelSize: TindrelStyle.subheadlineSize
            font.weight: Font.DemiBold
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: TindrelStyle.subheadlineSize * 0.78
            elide: Text.ElideRight
        }
        TindrelText {
            id: percentText
            text: ComponentFormat.percent(root.value)
            font.pixelSize: TindrelStyle.captionSize
            font.bold: true
            color: root.tint
        }
    }
    ProgressBar {
        id: bar
        Layout.fillWidth: true
        from: 0
        to: 1
        value: isFinite(root.value) ? root.value : 0
        Accessible.ignored: true
        background: Rectangle {
            implicitHeight: 5
            radius: 2.5
            color: TindrelStyle.quaternaryFill
        }
        contentItem: Item {
            implicitHeight: 5
            Rectangle {
                width: bar.visualPosition * parent.width
                height: parent.height
                radius: 2.5
                color: root.tint
            }
        }
    }
}
