import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Theme

// One reminder at a date of its own: its date and time in the shared picker, and delete; below
// them, why the last picked time was refused.
ColumnLayout {
    id: row
    property string reminderId
    property date date
    property string problem
    property color tint: TindrelStyle.blue
    signal picked(date value)
    signal deleted()
    spacing: 4
    Layout.fillWidth: true

    RowLayout {
        spacing: 10
        Layout.fillWidth: true
        Label { text: qsTr("Custom Time"); color: Theme.ink; Layout.fillWidth: true }
        TindrelDatePicker {
            objectName: "customReminderPicker"
            label: qsTr("Custom Time")
            showsTime: true
            tint: row.tint
            date: row.date
            onPicked: value => row.picked(value)
        }
        AbstractButton {
            implicitWidth: 28
            implicitHeight: 28
            Accessible.name: qsTr("Delete Reminder")
            onClicked: row.deleted()
            contentItem: TindrelSymbol { name: "trash"; size: 16; color: "#d93a3a" }
        }
    }
    Label {
        objectName: "customReminderProblem"
        visible: row.problem.length > 0
        text: row.problem
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: TindrelStyle.dark ? "#ff6961" : "#d93a3a"
        font.pixelSize: TindrelStyle.subheadlineSize
        Layout.fillWidth: true
        Accessible.role: Accessible.AlertMessage
    }
}
