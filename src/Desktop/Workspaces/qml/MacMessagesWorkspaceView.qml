import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.ManageBac.Pages

// The school messages the sync stored, newest first, in a centred reading column.
Rectangle {
    id: page
    color: TindrelStyle.windowBackground
    readonly property alias messages: list

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth
        ManageBacMessageList {
            id: list
            x: Math.max(0, (scroller.availableWidth - width) / 2)
            y: 12
            width: Math.min(scroller.availableWidth - 24, 760)
            height: Math.max(implicitHeight, scroller.availableHeight - 24)
        }
    }
}
