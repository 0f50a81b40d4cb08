import QtQuick

// The rounded card surface forms, tiles and cards sit on. `tint` and `interactive` are kept for
// callers but change nothing that is drawn; a tappable card handles taps itself.
Item {
    id: root
    property real padding: 20
    property real cornerRadius: 28
    property color tint: TindrelStyle.glassTint
    property bool interactive: false
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width + 2 * padding
    implicitHeight: holder.childrenRect.height + 2 * padding

    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        color: TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.065) : TindrelStyle.controlBackground
        border.width: 0.75
        border.color: TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.16) : Qt.rgba(0, 0, 0, 0.09)
        antialiasing: true
    }

    Item {
        id: holder
        anchors.fill: parent
        anchors.margins: root.padding
    }
}
