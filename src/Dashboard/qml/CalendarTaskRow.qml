import QtQuick
import QtQuick.Layouts
import Tindrel.Components

// A task due on the selected day: its type (or a check mark once done), title, subject and priority.
RowLayout {
    id: root
    property var task: ({})
    readonly property color typeTint: task.tint ? (TindrelStyle.dark ? task.tint.dark : task.tint.light) : TindrelStyle.blue

    spacing: 12
    opacity: task.isCompleted ? 0.62 : 1

    Item {
        Layout.topMargin: 9
        Layout.bottomMargin: 9
        implicitWidth: 32
        implicitHeight: 32
        TindrelSymbol {
            anchors.centerIn: parent
            name: root.task.isCompleted ? "checkmark.circle.fill" : (root.task.symbol || "doc.richtext.fill")
            size: 15
            color: root.task.isCompleted ? TindrelStyle.green : root.typeTint
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 3
        TindrelText {
            Layout.fillWidth: true
            text: root.task.title || ""
            font.pixelSize: TindrelStyle.subheadlineSize
            font.weight: Font.DemiBold
            color: TindrelStyle.ink
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        TindrelText {
            Layout.fillWidth: true
            text: root.task.subject || ""
            font.pixelSize: TindrelStyle.captionSize
            font.weight: Font.DemiBold
            color: TindrelStyle.secondaryText
            elide: Text.ElideRight
        }
    }
    PriorityBadge { task: root.task }
    TindrelSymbol { name: "chevron.right"; size: 9; color: TindrelStyle.secondaryText }
}
