import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// A permission or error banner of the recording header: icon, title and explanation, buttons at the end.
Rectangle {
    id: banner
    property string symbol
    property color tint
    property real fillOpacity: 0.12
    property string title
    property string explanation
    default property alias buttons: buttonRow.data

    implicitHeight: row.implicitHeight + 20
    radius: 10
    color: Qt.rgba(tint.r, tint.g, tint.b, fillOpacity)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 10
        spacing: 12
        TindrelSymbol { name: banner.symbol; size: 16; color: banner.tint }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            TindrelText {
                Layout.fillWidth: true
                visible: text.length > 0
                text: banner.title
                font.pixelSize: TindrelStyle.subheadlineSize
                font.weight: Font.DemiBold
                color: TindrelStyle.primaryText
                wrapMode: Text.Wrap
            }
            TindrelText {
                Layout.fillWidth: true
                text: banner.explanation
                font.pixelSize: TindrelStyle.captionSize
                color: banner.title.length > 0 ? TindrelStyle.secondaryText : banner.tint
                wrapMode: Text.Wrap
            }
        }
        RowLayout { id: buttonRow; spacing: 8 }
    }
}
