import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Desktop.Window

// The window's one toolbar: sidebar toggle and New Task over the sidebar column (or at the start
// of the detail toolbar while the sidebar is hidden), the page title, the pin button in the
// centre, and Messages and Edit at the trailing end.
Rectangle {
    id: toolbar
    required property var viewState
    property real sidebarWidth: 220

    implicitHeight: 44
    color: "transparent"

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 4

        Item {
            Layout.preferredWidth: toolbar.viewState.isSidebarVisible ? toolbar.sidebarWidth - 10 : implicitWidth
            implicitWidth: navigation.implicitWidth + 8
            Layout.fillHeight: true
            Row {
                id: navigation
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: toolbar.viewState.isSidebarVisible ? parent.right : undefined
                anchors.rightMargin: 6
                spacing: 2
                MacToolbarButton {
                    objectName: "toggleSidebarButton"
                    symbol: "sidebar.leading"
                    helpText: qsTr("Toggle Sidebar")
                    onClicked: toolbar.viewState.toggleSidebar()
                }
                MacToolbarButton {
                    objectName: "newTaskButton"
                    symbol: "plus"
                    helpText: qsTr("New Task")
                    onClicked: toolbar.viewState.newTask()
                }
            }
        }
        TindrelText {
            Layout.leftMargin: 10
            text: toolbar.viewState.pageTitle
            font.pixelSize: TindrelStyle.title3Size
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            MacToolbarButton {
                objectName: "pinButton"
                anchors.centerIn: parent
                visible: toolbar.viewState.hasToolbarTask
                symbol: toolbar.viewState.toolbarTaskIsPinned ? "pin.slash" : "pin"
                label: toolbar.viewState.toolbarTaskIsPinned ? qsTr("Unpin Task") : qsTr("Pin Task")
                onClicked: toolbar.viewState.togglePin()
            }
        }
        Rectangle {
            // The primary-action group keeps its shared background. Its tenth of transparency is
            // the fill's own: faded as an item, its buttons' symbols would be drawn with a
            // material of their own, which a first start's frame would wait to compile.
            Layout.preferredHeight: 32
            Layout.preferredWidth: actions.implicitWidth + 8
            radius: 8
            color: Qt.rgba(TindrelStyle.quaternaryFill.r, TindrelStyle.quaternaryFill.g, TindrelStyle.quaternaryFill.b,
                           TindrelStyle.quaternaryFill.a * 0.9)
            Row {
                id: actions
                anchors.centerIn: parent
                spacing: 2
                MacToolbarButton {
                    objectName: "messagesButton"
                    symbol: "bell"
                    helpText: qsTr("Messages")
                    showsDot: toolbar.viewState.unreadMessageCount > 0
                    accessibleValue: toolbar.viewState.unreadMessageValue
                    onClicked: toolbar.viewState.showMessages()
                }
                MacToolbarButton {
                    objectName: "editButton"
                    visible: toolbar.viewState.hasToolbarTask
                    symbol: "square.and.pencil"
                    helpText: qsTr("Edit")
                    onClicked: toolbar.viewState.editToolbarTask()
                }
            }
        }
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: TindrelStyle.quaternaryFill
    }
}
