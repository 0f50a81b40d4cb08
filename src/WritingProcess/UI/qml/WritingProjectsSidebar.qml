import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.WritingProcess

// The projects column: header with the new-project button, then the list or its empty state.
Rectangle {
    id: sidebar
    required property WritingProcessPageState pageState
    signal newProject()
    signal renameProject(string projectId)
    signal deleteProject(string projectId)

    color: TindrelStyle.pair(Qt.rgba(0, 0, 0, 0.02), Qt.rgba(1, 1, 1, 0.02))
    readonly property color red: TindrelStyle.pair("#ff3b30", "#ff453a")
    readonly property color orange: TindrelStyle.pair("#ff9500", "#ff9f0a")

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        RowLayout {
            Layout.maximumWidth: sidebar.width - 28
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.topMargin: 14
            ColumnLayout {
                spacing: 2
                Layout.fillWidth: true
                TindrelText {
                    text: qsTr("Writing Projects")
                    font.pixelSize: TindrelStyle.headlineSize
                    font.weight: Font.DemiBold
                    color: TindrelStyle.primaryText
                }
                TindrelText {
                    text: qsTr("EE & Essay Process Proof")
                    font.pixelSize: TindrelStyle.captionSize
                    color: TindrelStyle.secondaryText
                }
            }
            Button {
                objectName: "newProjectButton"
                highlighted: true
                implicitWidth: 28
                implicitHeight: 24
                icon.source: Symbols.url("plus")
                display: AbstractButton.IconOnly
                text: qsTr("New Writing Project")
                ToolTip.visible: hovered
                ToolTip.text: text
                onClicked: sidebar.newProject()
            }
        }

        Item {
            visible: sidebar.pageState.projects.length === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            ColumnLayout {
                anchors.centerIn: parent
                spacing: 10
                TindrelSymbol { Layout.alignment: Qt.AlignHCenter; name: "doc.text"; size: 28; color: TindrelStyle.secondaryText }
                TindrelText {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("No projects yet")
                    font.pixelSize: TindrelStyle.subheadlineSize
                    font.weight: Font.Medium
                    color: TindrelStyle.secondaryText
                }
                Button {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("New Project")
                    onClicked: sidebar.newProject()
                }
            }
        }

        ListView {
            id: list
            objectName: "projectList"
            visible: sidebar.pageState.projects.length > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: sidebar.pageState.projects
            spacing: 2
            delegate: ItemDelegate {
                id: rowItem
                required property var modelData
                readonly property bool selected: modelData.id === sidebar.pageState.activeProjectId
                objectName: "projectRow_" + modelData.title
                width: ListView.view.width
                leftPadding: 20
                rightPadding: 14
                topPadding: 6
                bottomPadding: 6
                background: Rectangle {
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    radius: 6
                    color: rowItem.selected ? Qt.rgba(TindrelStyle.blue.r, TindrelStyle.blue.g, TindrelStyle.blue.b, 0.18)
                          : rowItem.hovered ? Qt.rgba(TindrelStyle.ink.r, TindrelStyle.ink.g, TindrelStyle.ink.b, 0.05) : "transparent"
                }
                contentItem: ColumnLayout {
                    spacing: 4
                    RowLayout {
                        spacing: 6
                        Rectangle {
                            objectName: "projectDot"
                            visible: rowItem.modelData.dot.length > 0
                            width: 8; height: 8; radius: 4
                            color: rowItem.modelData.dot === "recording" ? sidebar.red : sidebar.orange
                        }
                        TindrelText {
                            Layout.fillWidth: true
                            text: rowItem.modelData.title
                            font.pixelSize: TindrelStyle.subheadlineSize
                            font.weight: Font.DemiBold
                            color: TindrelStyle.primaryText
                            elide: Text.ElideRight
                        }
                    }
                    TindrelText {
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: rowItem.modelData.linkedTaskTitle
                        font.pixelSize: TindrelStyle.caption2Size
                        color: TindrelStyle.blue
                        elide: Text.ElideRight
                    }
                    TindrelText {
                        Layout.fillWidth: true
                        text: rowItem.modelData.counts
                        font.pixelSize: TindrelStyle.captionSize
                        color: TindrelStyle.secondaryText
                        elide: Text.ElideRight
                    }
                }
                onClicked: sidebar.pageState.activeProjectId = modelData.id
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: rowMenu.popup()
                }
                Menu {
                    id: rowMenu
                    MenuItem { text: qsTr("Rename"); onTriggered: sidebar.renameProject(rowItem.modelData.id) }
                    MenuSeparator {}
                    MenuItem { text: qsTr("Delete"); onTriggered: sidebar.deleteProject(rowItem.modelData.id) }
                }
            }
        }
    }
}
