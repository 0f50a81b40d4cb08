import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Tasks.Detail

// The actions at the foot of the detail page and the questions they ask first.
ColumnLayout {
    id: actions
    required property var view
    required property var detail

    spacing: 18

    // Completion, archive and delete; a task in Recently Deleted offers restore and permanent delete.
    TindrelPrimaryButton {
        objectName: "completionButton"
        visible: !actions.detail.isDeleted
        Layout.fillWidth: true
        title: actions.detail.completionTitle
        systemImage: actions.detail.completionSymbol
        onClicked: completionAlert.open()
    }
    CapsuleButton {
        objectName: "archiveButton"
        visible: !actions.detail.isDeleted
        text: actions.detail.archiveTitle
        symbol: actions.detail.archiveSymbol
        fill: Qt.rgba(0.92, 0.55, 0.16, 0.22)
        onClicked: actions.detail.toggleArchive()
    }
    CapsuleButton {
        objectName: "deleteButton"
        visible: !actions.detail.isDeleted
        text: qsTr("Delete Task")
        symbol: "trash"
        tint: "#d0342c"
        onClicked: deleteDialog.open()
    }
    TindrelPrimaryButton {
        objectName: "restoreButton"
        visible: actions.detail.isDeleted
        Layout.alignment: Qt.AlignHCenter
        title: qsTr("Restore Task")
        systemImage: "arrow.uturn.backward"
        onClicked: if (actions.detail.restore()) actions.view.closed()
    }
    CapsuleButton {
        objectName: "deletePermanentlyButton"
        visible: actions.detail.isDeleted
        text: qsTr("Delete Permanently")
        symbol: "trash.fill"
        tint: "#d0342c"
        onClicked: permanentAlert.open()
    }

    TindrelAlertDialog {
        id: completionAlert
        objectName: "detailCompletionAlert"
        title: actions.detail.completionTitle
        // Laid out only while shown: a wrapped message of a closed popup loops on its height.
        message: visible ? actions.detail.completionMessage : ""
        defaultButtonText: actions.detail.completionTitle
        cancelButtonText: qsTr("Cancel")
        onAccepted: actions.detail.toggleCompletion()
    }
    TaskScopeDialog {
        id: deleteDialog
        objectName: "deleteDialog"
        title: actions.detail.deleteTitle
        message: actions.detail.deleteMessage
        options: actions.detail.deleteOptions
        onChosen: scope => { if (actions.detail.deleteTask(scope)) actions.view.closed() }
    }
    // Deleting for good cannot be undone, so it asks once more.
    TindrelAlertDialog {
        id: permanentAlert
        objectName: "permanentDeleteAlert"
        title: qsTr("Delete Permanently?")
        message: visible ? qsTr("\u201c%1\u201d will be deleted for good. This cannot be undone.").arg(actions.detail.title) : ""
        defaultButtonText: qsTr("Delete Permanently")
        cancelButtonText: qsTr("Cancel")
        onAccepted: if (actions.detail.deletePermanently()) actions.view.closed()
    }
    TindrelAlertDialog {
        objectName: "operationErrorAlert"
        title: qsTr("Unable to Delete Task")
        message: actions.detail.operationError
        visible: actions.detail.operationError.length > 0
        onClosed: actions.detail.clearOperationError()
    }

    component CapsuleButton: AbstractButton {
        id: capsule
        property string symbol
        property color tint: TindrelStyle.ink
        property color fill: "transparent"
        Layout.fillWidth: true
        implicitHeight: 50
        focusPolicy: Qt.StrongFocus
        Accessible.name: text
        contentItem: Item {
            Row {
                anchors.centerIn: parent
                spacing: 6
                TindrelSymbol { anchors.verticalCenter: parent.verticalCenter; name: capsule.symbol; size: 15; color: capsule.tint }
                TindrelText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: capsule.text
                    color: capsule.tint
                    font.pixelSize: TindrelStyle.headlineSize + 1
                    font.weight: Font.DemiBold
                }
            }
        }
        background: Rectangle {
            radius: height / 2
            color: capsule.fill
            border.width: 0.75
            border.color: TindrelStyle.quaternaryFill
            opacity: capsule.down ? 0.7 : 1
            TindrelFocusRing { shown: capsule.visualFocus }
        }
    }
}
