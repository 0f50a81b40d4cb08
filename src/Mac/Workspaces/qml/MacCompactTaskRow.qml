import QtQuick
import QtQuick.Layouts
import Tindrel.Components

// The one-line task row: type symbol, title, subject, school result, planned date or deadline.
RowLayout {
    id: row
    required property var task
    spacing: 10
    implicitHeight: 34

    TindrelSymbol { name: row.task.symbol; size: 15; color: TindrelStyle.secondaryText }
    TindrelText { Layout.fillWidth: true; text: row.task.title; elide: Text.ElideRight }
    TindrelText { text: row.task.subject; color: TindrelStyle.secondaryText; font.pixelSize: TindrelStyle.calloutSize }
    TindrelText {
        visible: row.task.result !== ""
        text: row.task.result
        font.weight: Font.DemiBold
    }
    TindrelText {
        visible: row.task.date !== ""
        text: row.task.date
        color: TindrelStyle.secondaryText
        font.pixelSize: TindrelStyle.calloutSize
    }
}
