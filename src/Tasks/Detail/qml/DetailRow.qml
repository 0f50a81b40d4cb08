import QtQuick
import QtQuick.Layouts
import Tindrel.Components

// One labelled row of the overview card: icon tile, title, value and, for a row that opens
// something, a chevron.
RowLayout {
    id: detailRow
    property string icon
    property string title
    property string value
    property color tint: TindrelStyle.blue
    property bool showsChevron: false

    spacing: 14
    Layout.topMargin: 12
    Layout.bottomMargin: 12

    Rectangle {
        Layout.preferredWidth: 36
        Layout.preferredHeight: 36
        radius: 12
        color: Qt.rgba(detailRow.tint.r, detailRow.tint.g, detailRow.tint.b, 0.12)
        TindrelSymbol { anchors.centerIn: parent; name: detailRow.icon; size: 15; color: detailRow.tint }
    }
    TindrelText {
        Layout.fillWidth: true
        Layout.rightMargin: 12
        text: detailRow.title
        font.pixelSize: TindrelStyle.subheadlineSize + 1
        font.weight: Font.DemiBold
    }
    TindrelText {
        Layout.maximumWidth: Math.max(120, detailRow.width * 0.6)
        Layout.preferredWidth: implicitWidth
        text: detailRow.value
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
        font.pixelSize: TindrelStyle.subheadlineSize + 1
        font.weight: Font.DemiBold
        color: TindrelStyle.secondaryText
    }
    TindrelSymbol {
        visible: detailRow.showsChevron
        name: "chevron.right"
        size: TindrelStyle.captionSize
        color: TindrelStyle.secondaryText
    }
}
