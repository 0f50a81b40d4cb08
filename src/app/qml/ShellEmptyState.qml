import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Theme

// A centred empty-state panel: symbol, title, description and an optional verbatim detail.
Item {
    id: emptyState

    property string symbol
    property string title
    property string description
    property string detail
    default property alias actions: actionRow.data

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 480)
        spacing: 10

        TindrelSymbol {
            Layout.alignment: Qt.AlignHCenter
            name: emptyState.symbol
            size: 40
            color: Theme.ink
            opacity: 0.55
            visible: emptyState.symbol.length > 0
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: emptyState.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: Theme.ink
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: emptyState.description
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.ink
            opacity: 0.7
            visible: text.length > 0
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: emptyState.detail
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.ink
            opacity: 0.7
            visible: text.length > 0
        }
        RowLayout {
            id: actionRow
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            spacing: 12
        }
    }
}
