import QtQuick
import QtQuick.Layouts

// A titled card: the header line above a glass panel that holds the caller's content.
ColumnLayout {
    id: root
    property string title
    property var trailing
    default property alias content: panel.content
    property alias panel: panel

    spacing: 10

    RowLayout {
        Layout.fillWidth: true
        TindrelText {
            Layout.fillWidth: true
            text: root.title
            font.pixelSize: TindrelStyle.headlineSize
            font.bold: true
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
        }
        TindrelText {
            visible: root.trailing !== undefined && root.trailing !== null
            text: visible ? String(root.trailing) : ""
            font.pixelSize: TindrelStyle.captionSize
            font.weight: Font.DemiBold
            color: TindrelStyle.secondaryText
        }
    }
    GlassPanel {
        id: panel
        Layout.fillWidth: true
        Layout.preferredHeight: implicitHeight
        padding: 0
        cornerRadius: 28
        tint: TindrelStyle.glassTint
        interactive: false
    }
}
