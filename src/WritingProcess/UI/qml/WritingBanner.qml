import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// A permission or error banner of the recording header: icon, title and explanation, buttons at the
// end, or below the texts where the header is too narrow for both on one line.
Rectangle {
    id: banner
    property string symbol
    property color tint
    property real fillOpacity: 0.12
    property string title
    property string explanation
    default property alias buttons: buttonRow.data
    readonly property bool narrow: width < 640

    implicitHeight: grid.implicitHeight + 20
    radius: 10
    color: Qt.rgba(tint.r, tint.g, tint.b, fillOpacity)

    GridLayout {
        id: grid
        anchors.fill: parent
        anchors.margins: 10
        columns: banner.narrow ? 2 : 3
        columnSpacing: 12
        rowSpacing: 8
        TindrelSymbol {
            Layout.row: 0
            Layout.column: 0
            Layout.alignment: Qt.AlignVCenter
            name: banner.symbol
            size: 16
            color: banner.tint
        }
        ColumnLayout {
            Layout.row: 0
            Layout.column: 1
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
        RowLayout {
            id: buttonRow
            Layout.row: banner.narrow ? 1 : 0
            Layout.column: banner.narrow ? 1 : 2
            Layout.alignment: Qt.AlignVCenter | (banner.narrow ? Qt.AlignRight : Qt.AlignLeft)
            spacing: 8
        }
    }
}
