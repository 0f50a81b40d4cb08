import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Theme

// One reminder at a date of its own: its date and time with day and quarter-hour steps, and delete.
RowLayout {
    id: row
    property string reminderId
    property string dateText
    signal moved(int days, int minutes)
    signal deleted()
    spacing: 10
    Layout.fillWidth: true

    Label { text: qsTr("Custom Time"); color: Theme.ink; Layout.fillWidth: true }
    RoundButton { text: "‹"; flat: true; font.pointSize: 15; onClicked: row.moved(-1, 0); Accessible.name: qsTr("Previous Day") }
    Label { text: row.dateText; color: Theme.ink; textFormat: Text.PlainText }
    RoundButton { text: "›"; flat: true; font.pointSize: 15; onClicked: row.moved(1, 0); Accessible.name: qsTr("Next Day") }
    RoundButton { text: "−"; flat: true; font.pointSize: 15; onClicked: row.moved(0, -15); Accessible.name: qsTr("15 Minutes Earlier") }
    RoundButton { text: "+"; flat: true; font.pointSize: 15; onClicked: row.moved(0, 15); Accessible.name: qsTr("15 Minutes Later") }
    AbstractButton {
        implicitWidth: 28
        implicitHeight: 28
        Accessible.name: qsTr("Delete Reminder")
        onClicked: row.deleted()
        contentItem: TindrelSymbol { name: "trash"; size: 16; color: "#d93a3a" }
    }
}
