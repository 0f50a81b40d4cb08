import QtQuick
import QtQuick.Layouts
import Tindrel.Components

// A page whose own screen comes in a later version: its symbol, its title and one sentence.
Item {
    id: page
    property string title
    property string symbol

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 440)
        spacing: 10

        TindrelSymbol {
            Layout.alignment: Qt.AlignHCenter
            name: page.symbol
            size: 40
            color: TindrelStyle.secondaryText
        }
        TindrelText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: page.title
            wrapMode: Text.Wrap
            font.pixelSize: 20
            font.weight: Font.DemiBold
        }
        TindrelText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("This page comes with a later version of Tindrel.")
            wrapMode: Text.Wrap
            color: TindrelStyle.secondaryText
        }
    }
}
