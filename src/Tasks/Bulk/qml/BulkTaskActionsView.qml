import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Theme

// The bulk sheet's content: the number of selected tasks, the action, the repeat scope when a
// repeating task is among them, the action's options, and Cancel and the confirm button above.
// The host presents it and closes it on `finished` (the page then empties its selection) or
// `cancelled`.
FocusScope {
    id: sheet
    required property var sheetState
    signal finished()
    signal cancelled()

    readonly property color destructive: TindrelStyle.dark ? "#ff6961" : "#d0342c"

    Connections {
        target: sheet.sheetState
        function onFinished() { sheet.finished() }
        function onExportReady() { saveDialog.open() }
    }

    function confirm() {
        if (!sheetState.canConfirm)
            return
        const kind = sheetState.confirmationKind()
        if (kind === "complete")
            completeAlert.open()
        else if (kind === "delete")
            deleteAlert.open()
        else
            sheetState.apply()
    }

    // The navigation bar: Cancel, the title, the confirm button.
    Item {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        height: 52
        Button {
            objectName: "bulkCancel"
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Cancel")
            onClicked: sheet.cancelled()
            TindrelFocusRing { shown: parent.visualFocus }
        }
        TindrelText {
            anchors.centerIn: parent
            text: qsTr("Bulk Actions")
            font.pixelSize: TindrelStyle.title3Size
            font.weight: Font.DemiBold
        }
        Button {
            id: confirmButton
            objectName: "bulkConfirm"
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            text: sheet.sheetState.confirmationButtonTitle
            enabled: sheet.sheetState.canConfirm
            highlighted: true
            palette.button: sheet.sheetState.isDestructive ? sheet.destructive : TindrelStyle.blue
            palette.highlight: sheet.sheetState.isDestructive ? sheet.destructive : TindrelStyle.blue
            onClicked: sheet.confirm()
            TindrelFocusRing { shown: parent.visualFocus }
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: TindrelStyle.quaternaryFill }
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: form.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: form
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 18

            FormSection {
                FormRow {
                    label: qsTr("Selected Tasks")
                    TindrelText { objectName: "bulkSelectedCount"; text: String(sheet.sheetState.selectedCount); color: TindrelStyle.secondaryText }
                }
                Divider {}
                FormRow {
                    label: qsTr("Action")
                    ComboBox {
                        objectName: "bulkActionPicker"
                        Accessible.name: qsTr("Action")
                        Layout.preferredWidth: 220
                        model: sheet.sheetState.actions
                        textRole: "title"
                        valueRole: "value"
                        currentIndex: sheet.sheetState.actions.findIndex(a => a.value === sheet.sheetState.action)
                        onActivated: sheet.sheetState.action = currentValue
                    }
                }
            }

            FormSection {
                visible: sheet.sheetState.includesRecurringTask
                header: qsTr("Repeat Scope")
                MacModePicker {
                    Layout.fillWidth: true
                    Layout.margins: 10
                    title: qsTr("Repeat Scope")
                    values: [0, 1, 2]
                    label: v => [qsTr("This Occurrence"), qsTr("This and Future"), qsTr("Entire Series")][v]
                    showsLabels: true
                    selection: sheet.sheetState.scopeIndex
                    onActivated: value => sheet.sheetState.scopeIndex = value
                }
            }

            // The chosen action's options, or its note.
            FormSection {
                visible: sheet.sheetState.note !== ""
                TindrelText {
                    objectName: "bulkNote"
                    Layout.fillWidth: true
                    Layout.margins: 12
                    text: sheet.sheetState.note
                    wrapMode: Text.Wrap
                    color: TindrelStyle.secondaryText
                }
            }
            FormSection {
                visible: sheet.sheetState.action === "subject"
                header: qsTr("Subject")
                FormRow {
                    label: qsTr("Subject")
                    ComboBox {
                        objectName: "bulkSubjectPicker"
                        Accessible.name: qsTr("Subject")
                        Layout.preferredWidth: 260
                        model: sheet.sheetState.subjects
                        textRole: "title"
                        valueRole: "value"
                        displayText: currentIndex < 0 ? "" : currentText
                        currentIndex: sheet.sheetState.subjects.findIndex(s => s.value === sheet.sheetState.subject)
                        onActivated: sheet.sheetState.subject = currentValue
                    }
                }
            }
            FormSection {
                visible: sheet.sheetState.action === "priority"
                header: qsTr("Priority")
                MacModePicker {
                    Layout.fillWidth: true
                    Layout.margins: 10
                    title: qsTr("Priority")
                    values: [0, 1, 2]
                    label: v => sheet.sheetState.priorities[v].title
                    symbol: v => sheet.sheetState.priorities[v].symbol
                    showsLabels: true
                    selection: sheet.sheetState.priority
                    onActivated: value => sheet.sheetState.priority = value
                }
            }
            FormSection {
                visible: sheet.sheetState.action === "plannedDate"
                header: qsTr("Planned Date")
                FormRow {
                    label: qsTr("Set Planned Date")
                    TindrelSwitch {
                        Accessible.name: qsTr("Set Planned Date")
                        checked: sheet.sheetState.hasPlannedDate
                        onToggled: sheet.sheetState.hasPlannedDate = checked
                    }
                }
                Divider { visible: sheet.sheetState.hasPlannedDate }
                FormRow {
                    visible: sheet.sheetState.hasPlannedDate
                    label: qsTr("Planned Date")
                    TindrelDatePicker {
                        label: qsTr("Planned Date")
                        date: sheet.sheetState.plannedDate
                        onPicked: value => sheet.sheetState.plannedDate = value
                    }
                }
            }
        }
    }

    TindrelAlertDialog {
        id: completeAlert
        title: qsTr("Mark Complete")
        message: qsTr("Completing a task also completes its remaining subtasks.")
        defaultButtonText: qsTr("Mark Complete")
        cancelButtonText: qsTr("Cancel")
        onAccepted: sheet.sheetState.apply()
    }
    TindrelAlertDialog {
        id: deleteAlert
        title: qsTr("Delete Selected Tasks?")
        message: qsTr("This action can be undone immediately after deletion.")
        defaultButtonText: qsTr("Delete")
        cancelButtonText: qsTr("Cancel")
        onAccepted: sheet.sheetState.apply()
    }
    TindrelFileDialog {
        id: saveDialog
        fileMode: TindrelFileDialog.SaveFile
        currentFile: sheet.sheetState.exportFileUrl()
        nameFilters: [qsTr("JSON files (*.json)")]
        defaultSuffix: "json"
        onAccepted: sheet.sheetState.saveExport(selectedFile)
    }
    TindrelAlertDialog {
        objectName: "bulkExportFailed"
        title: Localization.pick("Export Failed", "导出失败")
        message: sheet.sheetState.exportError
        visible: sheet.sheetState.exportError !== ""
        onClosed: sheet.sheetState.clearExportError()
    }

    // A grouped form section: an optional header over a rounded panel.
    component FormSection: ColumnLayout {
        property string header
        default property alias rows: panel.data
        Layout.fillWidth: true
        spacing: 6
        TindrelText {
            visible: parent.header !== ""
            Layout.leftMargin: 12
            text: parent.header
            color: TindrelStyle.secondaryText
            font.pixelSize: TindrelStyle.captionSize
            font.weight: Font.DemiBold
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: panel.implicitHeight
            radius: 10
            color: TindrelStyle.controlBackground
            border.width: 0.5
            border.color: TindrelStyle.quaternaryFill
            ColumnLayout {
                id: panel
                width: parent.width
                spacing: 0
            }
        }
    }
    component FormRow: RowLayout {
        property string label
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        Layout.preferredHeight: 44
        spacing: 12
        TindrelText { Layout.fillWidth: true; text: parent.label }
    }
    component Divider: Rectangle {
        Layout.fillWidth: true
        Layout.leftMargin: 12
        implicitHeight: 1
        color: TindrelStyle.quaternaryFill
    }
}
