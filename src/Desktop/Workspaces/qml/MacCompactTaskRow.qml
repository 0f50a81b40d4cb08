import QtQuick
import QtQuick.Layouts
import Tindrel.Components

// The one-line task row: type symbol, then title, subject and school result stacked, then the
// planned date or else the deadline. The whole row takes clicks and menus.
RowLayout {
    id: row
    required property var task
    spacing: 12

    Item {
        Layout.preferredWidth: 24
        Layout.fillHeight: true
        TindrelSymbol {
            anchors.centerIn: parent
            name: row.task.symbol
            size: 16
            color: TindrelStyle.secondaryText
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: 8
        Layout.bottomMargin: 8
        spacing: 2
        TindrelText {
            Layout.fillWidth: true
            text: row.task.title
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        TindrelText {
            Layout.fillWidth: true
            text: row.task.subject
            wrapMode: Text.Wrap
            color: TindrelStyle.secondaryText
            font.pixelSize: TindrelStyle.captionSize
        }
        ManageBacTaskResultLabel {
            Layout.fillWidth: true
            externalSource: row.task.externalSource
            remoteStatus: row.task.remoteStatus
            remoteGrade: row.task.remoteGrade
            remoteScoreEarned: row.task.remoteScoreEarned
            remoteScorePossible: row.task.remoteScorePossible
        }
    }
    TindrelText {
        visible: row.task.date !== ""
        Layout.leftMargin: 8
        text: row.task.date
        color: TindrelStyle.secondaryText
        font.pixelSize: TindrelStyle.captionSize
    }
}
