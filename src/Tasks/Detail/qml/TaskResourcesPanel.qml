import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Tasks.Detail

// The task's web links: open, delete, add through a small question, and the AI research hand-off.
GlassPanel {
    id: panel
    property alias taskID: resources.taskID
    property alias services: resources.services
    readonly property alias panelState: resources

    implicitHeight: content.implicitHeight + 40

    TaskResourcesPanelState { id: resources; services: TaskServices }

    ColumnLayout {
        id: content
        width: parent.width
        spacing: 14
        RowLayout {
            Layout.fillWidth: true
            TindrelSymbol { name: "link"; size: 15; color: TindrelStyle.ink }
            TindrelText { text: qsTr("Links and Resources"); font.pixelSize: TindrelStyle.headlineSize + 1; font.weight: Font.Bold }
            Item { Layout.fillWidth: true }
            TaskDetailToolButton {
                visible: resources.canResearch
                text: resources.researchTitle
                symbol: "globe"
                textSize: TindrelStyle.captionSize + 1
                ToolTip.visible: hovered
                ToolTip.text: resources.researchHelp
                background: Rectangle {
                    radius: 7
                    color: "transparent"
                    border.width: 0.75
                    border.color: TindrelStyle.controlStroke
                }
                onClicked: resources.research()
            }
            TaskDetailToolButton {
                objectName: "addLinkButton"
                symbol: "plus"
                Accessible.name: qsTr("Add Link")
                onClicked: addDialog.open()
            }
        }
        TindrelText {
            visible: resources.links.length === 0
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: qsTr("Keep reference pages and document links with this task.")
            font.pixelSize: TindrelStyle.subheadlineSize + 1
            color: TindrelStyle.secondaryText
        }
        Repeater {
            model: resources.links
            delegate: ColumnLayout {
                id: row
                required property var modelData
                required property int index
                Layout.fillWidth: true
                spacing: 8
                Rectangle { visible: row.index > 0; Layout.fillWidth: true; implicitHeight: 1; color: TindrelStyle.quaternaryFill }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    TindrelSymbol {
                        name: row.modelData.opens ? "link" : "link.badge.plus"
                        size: 14
                        color: row.modelData.opens ? TindrelStyle.blue : TindrelStyle.secondaryText
                    }
                    TindrelText {
                        Layout.fillWidth: true
                        text: row.modelData.title
                        elide: Text.ElideRight
                        color: row.modelData.opens ? TindrelStyle.blue : TindrelStyle.ink
                        font.pixelSize: TindrelStyle.subheadlineSize + 1
                        ToolTip.visible: hover.hovered
                        ToolTip.text: row.modelData.address
                        HoverHandler { id: hover; cursorShape: row.modelData.opens ? Qt.PointingHandCursor : Qt.ArrowCursor }
                        TapHandler { enabled: row.modelData.opens; onTapped: resources.openLink(row.modelData.id) }
                    }
                    TaskDetailToolButton {
                        symbol: "trash"
                        tint: "#d0342c"
                        Accessible.name: qsTr("Delete")
                        onClicked: resources.deleteLink(row.modelData.id)
                    }
                }
            }
        }
        TindrelText {
            visible: resources.validationMessage.length > 0
            text: resources.validationMessage
            font.pixelSize: TindrelStyle.captionSize
            color: "#d0342c"
        }
    }

    TaskTextDialog {
        id: addDialog
        title: qsTr("Add Link")
        message: qsTr("Use a complete http or https address.")
        onAccepted: resources.addLink()
        onRejected: resources.resetDraft()
        TextField {
            Layout.fillWidth: true
            placeholderText: qsTr("Link Title")
            text: resources.draftTitle
            onTextEdited: resources.draftTitle = text
        }
        TextField {
            Layout.fillWidth: true
            placeholderText: qsTr("URL")
            text: resources.draftURL
            onTextEdited: resources.draftURL = text
        }
    }
}
