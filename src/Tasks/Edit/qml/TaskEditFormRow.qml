import QtQuick
import Tindrel.Components

// A row of the edit form: its label on the leading edge, its control on the trailing edge.
Item {
    id: row
    property alias label: caption.text
    default property alias control: holder.data
    width: parent ? parent.width : 0
    implicitHeight: Math.max(caption.implicitHeight, holder.childrenRect.height)

    Text {
        id: caption
        textFormat: Text.PlainText
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        color: TindrelStyle.ink
        font.pixelSize: TindrelStyle.bodySize
    }
    Item {
        id: holder
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
