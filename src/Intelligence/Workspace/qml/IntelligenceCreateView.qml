import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Create
import Tindrel.Intelligence
import Tindrel.Intelligence.Settings
import Tindrel.Intelligence.Workspace

// The notice-to-tasks sheet: type, paste, open or drop a notice; summarise it or extract task
// proposals; review them and create the selected ones. A host that presents it as a sheet sets
// `showsCancel` and closes it on `cancelled` or `completed`; in a navigation stack it offers Back.
CreatePage {
    id: root
    property var store: null
    property bool showsCancel: false
    readonly property alias intake: intake
    signal completed()
    signal cancelled()

    IntelligenceCreateState {
        id: intake
        services: TaskServices
        workspace: IntelligenceWorkspaceServices
        onCompleted: root.completed()
        onFocusSourceRequested: editor.forceActiveFocus()
    }

    contentItem: Item {
        TindrelBackground {}
        CreateNavigationBar {
            id: bar
            x: 12
            width: parent.width - 24
            title: qsTr("Add with Intelligence")
            showsBack: root.StackView.index > 0
            onBackRequested: root.StackView.view.pop()
            Button {
                visible: root.showsCancel
                text: qsTr("Cancel")
                onClicked: root.cancelled()
            }
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.topMargin: bar.height
            spacing: 0

            ScrollView {
                id: scroll
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentWidth: availableWidth
                clip: true

                ColumnLayout {
                    x: 20
                    width: scroll.availableWidth - 40
                    spacing: 16

                    Item { implicitHeight: 2 }

                    IntelligenceFormSection {
                        visible: !intake.hasPreview
                        title: qsTr("Notice")
                        Item {
                            Layout.fillWidth: true
                            implicitHeight: 250
                            ScrollView {
                                anchors.fill: parent
                                TextArea {
                                    id: editor
                                    objectName: "noticeEditor"
                                    text: intake.source
                                    enabled: !intake.isBusy
                                    wrapMode: TextEdit.Wrap
                                    textFormat: TextEdit.PlainText
                                    font.pixelSize: TindrelStyle.bodySize
                                    color: TindrelStyle.ink
                                    background: null
                                    Accessible.name: qsTr("Notice Text")
                                    onTextChanged: if (text !== intake.source) intake.source = text
                                }
                            }
                            TindrelText {
                                x: 6
                                y: 7
                                visible: intake.source.length === 0
                                text: qsTr("Paste a notice or write a task…")
                                color: TindrelStyle.secondaryText
                                Accessible.ignored: true
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 10
                            Button {
                                text: qsTr("Import…")
                                icon.source: Symbols.url("doc.badge.plus")
                                enabled: !intake.isBusy
                                onClicked: fileDialog.open()
                            }
                            Button {
                                objectName: "pasteButton"
                                text: qsTr("Paste")
                                icon.source: Symbols.url("document.on.clipboard")
                                enabled: !intake.isBusy
                                onClicked: intake.paste()
                            }
                            Item { Layout.fillWidth: true }
                            ToolButton {
                                visible: intake.source.length > 0
                                enabled: !intake.isBusy
                                icon.source: Symbols.url("xmark.circle")
                                ToolTip.text: qsTr("Clear Notice")
                                ToolTip.visible: hovered
                                Accessible.name: qsTr("Clear Notice")
                                onClicked: intake.clearSource()
                            }
                        }
                        IntelligenceFeedback {
                            visible: intake.isTooLong
                            Layout.fillWidth: true
                            message: qsTr("This notice is too long. Shorten it before continuing.")
                        }
                    }

                    IntelligenceFormSection {
                        visible: !intake.hasPreview && intake.summary.length > 0
                        title: qsTr("Summary")
                        TextEdit {
                            Layout.fillWidth: true
                            readOnly: true
                            selectByMouse: true
                            wrapMode: TextEdit.Wrap
                            textFormat: TextEdit.PlainText
                            text: intake.summary
                            color: TindrelStyle.ink
                            font.pixelSize: TindrelStyle.bodySize
                        }
                    }

                    // The review of the proposals.
                    IntelligenceFormSection {
                        visible: intake.hasPreview && intake.proposals.length === 0
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.minimumHeight: 180
                            spacing: 8
                            Item { Layout.fillHeight: true }
                            TindrelSymbol { Layout.alignment: Qt.AlignHCenter; name: "tray"; size: 32; color: TindrelStyle.secondaryText }
                            TindrelText {
                                Layout.alignment: Qt.AlignHCenter
                                text: qsTr("No Tasks Found")
                                font.pixelSize: TindrelStyle.title3Size
                                font.weight: Font.DemiBold
                            }
                            Item { Layout.fillHeight: true }
                        }
                    }
                    IntelligenceFormSection {
                        visible: intake.hasPreview && intake.proposals.length > 0
                        title: qsTr("Review Before Creating")
                        RowLayout {
                            Layout.fillWidth: true
                            TindrelText { text: qsTr("Selected Tasks"); Layout.fillWidth: true }
                            TindrelText {
                                objectName: "selectedCount"
                                text: intake.includedCount + " / " + intake.proposals.length
                                color: TindrelStyle.secondaryText
                            }
                        }
                        IntelligenceFeedback {
                            visible: intake.awaitingReview > 0
                            Layout.fillWidth: true
                            message: qsTr("Tasks awaiting review: ") + intake.awaitingReview
                        }
                    }
                    Repeater {
                        // By count, so an edit does not rebuild the section being typed in.
                        model: intake.hasPreview ? intake.proposals.length : 0
                        delegate: IntelligenceProposalSection {
                            required property int index
                            intake: root.intake
                            proposalIndex: index
                        }
                    }

                    IntelligenceFormSection {
                        visible: intake.errorMessage.length > 0
                        IntelligenceFeedback { Layout.fillWidth: true; message: intake.errorMessage; isError: true }
                    }
                    Item { implicitHeight: 4 }
                }
            }

            IntelligenceSheetActions {
                Layout.fillWidth: true
                Layout.bottomMargin: 12
                leading: [
                    Button {
                        text: qsTr("Local Model…")
                        icon.source: Symbols.url("cpu")
                        enabled: !intake.isBusy
                        onClicked: modelSheet.open()
                    }
                ]
                IntelligenceActivityRow {
                    visible: intake.isBusy
                    title: intake.activityTitle
                    cancellable: true
                    onCancel: intake.cancel()
                }
                Button {
                    visible: !intake.isBusy && intake.hasPreview
                    text: qsTr("Edit Notice")
                    onClicked: intake.editNotice()
                }
                TindrelPrimaryButton {
                    objectName: "createSelectedButton"
                    visible: !intake.isBusy && intake.hasPreview && intake.proposals.length > 0
                    title: qsTr("Create Selected Tasks")
                    isDisabled: !intake.canApply
                    onClicked: intake.apply()
                }
                Button {
                    visible: !intake.isBusy && !intake.hasPreview
                    text: qsTr("Summarize")
                    icon.source: Symbols.url("text.alignleft")
                    enabled: intake.canReadSource
                    onClicked: intake.summarize()
                }
                TindrelPrimaryButton {
                    objectName: "extractButton"
                    visible: !intake.isBusy && !intake.hasPreview
                    title: qsTr("Extract Tasks")
                    systemImage: "sparkles"
                    isDisabled: !intake.canReadSource
                    onClicked: intake.extract()
                }
            }
        }

        Shortcut {
            sequences: ["Return", "Enter"]
            enabled: !intake.isBusy && !editor.activeFocus
            onActivated: intake.hasPreview ? intake.apply() : intake.extract()
        }

        DropArea {
            anchors.fill: parent
            onDropped: drop => {
                drop.accepted = intake.drop(drop.urls)
            }
        }
    }

    TindrelFileDialog {
        id: fileDialog
        objectName: "noticeFileDialog"
        title: qsTr("Import…")
        nameFilters: intake.noticeFileFilters
        onAccepted: intake.importFile(selectedFile)
    }

    TindrelSheet {
        id: modelSheet
        minimumWidth: 500; idealWidth: 600; minimumHeight: 380; idealHeight: 480
        content: IntelligenceModelSheet { onDismissed: modelSheet.close() }
    }
}
