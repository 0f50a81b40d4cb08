import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// The help card: the help centre, then three of its categories; each row opens the centre in a sheet.
MacMenuCard {
    id: card
    property var entries: []
    /** A row was chosen: open the help centre at `category` ("" for its own start). */
    signal openHelp(string category)

    Repeater {
        model: card.entries
        delegate: ColumnLayout {
            required property var modelData
            required property int index
            Layout.fillWidth: true
            spacing: 0
            MacMenuRow {
                objectName: "helpRow" + index
                focus: index === 0
                symbol: modelData.symbol
                text: modelData.title
                onClicked: card.openHelp(modelData.category)
            }
            Rectangle {
                visible: index === 0
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                Layout.topMargin: 2
                Layout.bottomMargin: 2
                height: 1
                color: TindrelStyle.quaternaryFill
            }
        }
    }
}
