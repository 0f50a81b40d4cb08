import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// A pinned task: its type's symbol and its title on one line; the context menu unpins it.
ItemDelegate {
    id: row
    property string symbol
    property string title
    property bool keyboardCurrent: false
    signal choose()
    signal unpin()

    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: 28
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: title
    onClicked: choose()

    function openMenu(x, y) { menu.popup(row, x, y) }

    background: Rectangle {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        radius: 6
        color: row.hovered ? Qt.rgba(TindrelStyle.ink.r, TindrelStyle.ink.g, TindrelStyle.ink.b, 0.05) : "transparent"
        TindrelFocusRing { radius: 8; anchors.margins: 0; shown: row.keyboardCurrent }
    }
    contentItem: RowLayout {
        spacing: 9
        Item {
            Layout.leftMargin: 14
            implicitWidth: 22
            implicitHeight: 22
            TindrelSymbol { anchors.centerIn: parent; name: row.symbol; size: 15; color: TindrelStyle.primaryText }
        }
        TindrelText {
            Layout.fillWidth: true
            Layout.rightMargin: 14
            text: row.title
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (eventPoint) => row.openMenu(eventPoint.position.x, eventPoint.position.y)
    }
    TindrelLazyMenu {
        id: menu
        Menu {
            MenuItem {
                text: qsTr("Unpin Task")
                icon.source: "qrc:/Tindrel/Components/icons/pin.slash.svg"
                icon.color: TindrelStyle.primaryText
                onTriggered: row.unpin()
            }
        }
    }
}
