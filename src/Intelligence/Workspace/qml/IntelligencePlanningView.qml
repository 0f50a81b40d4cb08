import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Create
import Tindrel.Intelligence
import Tindrel.Intelligence.Settings
import Tindrel.Intelligence.Workspace

// The study-plan screen: how many days, from when and for how long each day, an optional
// request; then a preview of the proposed sessions and applying them. Embedded in the AI page
// (`isWorkspace`) it stays open after applying; as a sheet it shows a title and Done, and closes.
CreatePage {
    id: root
    property bool isWorkspace: false
    property var store: null
    readonly property alias planning: planning
    signal dismissRequested()

    IntelligencePlanningState {
        id: planning
        services: TaskServices
        workspace: IntelligenceWorkspaceServices
        isWorkspace: root.isWorkspace
        onDismissRequested: root.dismissRequested()
    }
    // Leaving the screen stops a plan being made, never one being applied.
    Component.onDestruction: planning.cancel()

    contentItem: Item {
        TindrelBackground { visible: !root.isWorkspace }
        CreateNavigationBar {
            id: bar
            visible: !root.isWorkspace
            height: visible ? implicitHeight : 0
            x: 12
            width: parent.width - 24
            title: qsTr("Zador Evezadad")
            showsBack: false
            Button {
                text: qsTr("Done")
                enabled: !planning.isApplying
                onClicked: root.dismissRequested()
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
                        title: qsTr("Schedule")
                        enabled: !planning.isBusy
                        RowLayout {
                            Layout.fillWidth: true
                            TindrelText { text: qsTr("Available Tasks"); Layout.fillWidth: true }
                            TindrelText { objectName: "availableTasks"; text: planning.candidateCount; color: TindrelStyle.secondaryText }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            TindrelSegmentedPicker {
                                Layout.fillWidth: true
                                title: qsTr("Plan For")
                                values: [1, 7]
                                selection: planning.days
                                label: function (value) { return value === 1 ? qsTr("Today") : qsTr("Next 7 Days") }
                                onActivated: value => planning.days = value
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            TindrelText { text: qsTr("Study Starts At"); Layout.fillWidth: true }
                            SpinBox {
                                id: hourBox
                                from: 0; to: 23
                                value: planning.startTime.getHours()
                                textFromValue: v => (v < 10 ? "0" : "") + v
                                onValueModified: root.setStart(value, minuteBox.value)
                                Accessible.name: qsTr("Study Starts At")
                            }
                            TindrelText { text: ":" }
                            SpinBox {
                                id: minuteBox
                                from: 0; to: 55; stepSize: 5
                                value: planning.startTime.getMinutes()
                                textFromValue: v => (v < 10 ? "0" : "") + v
                                onValueModified: root.setStart(hourBox.value, value)
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            TindrelText { text: qsTr("Time Available Each Day"); Layout.fillWidth: true }
                            SpinBox {
                                objectName: "dailyMinutes"
                                from: 30; to: 360; stepSize: 30
                                value: planning.dailyMinutes
                                // The value is shown as the length it stands for, from the state.
                                textFromValue: v => planning.dailyMinutesText
                                implicitWidth: 130
                                Accessible.name: qsTr("Time Available Each Day")
                                onValueModified: planning.dailyMinutes = value
                            }
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        enabled: !planning.isBusy
                        spacing: 6
                        Button {
                            id: constraintsToggle
                            flat: true
                            checkable: true
                            text: qsTr("Additional Constraints")
                            icon.source: Symbols.url(checked ? "chevron.down" : "chevron.right")
                        }
                        IntelligenceFormSection {
                            visible: constraintsToggle.checked
                            TextArea {
                                Layout.fillWidth: true
                                Layout.minimumHeight: 2 * font.pixelSize * 1.6
                                Layout.maximumHeight: 4 * font.pixelSize * 1.6
                                wrapMode: TextEdit.Wrap
                                textFormat: TextEdit.PlainText
                                placeholderText: qsTr("Example: keep Sunday free")
                                text: planning.request
                                Accessible.name: qsTr("Planning Request")
                                onTextChanged: if (text !== planning.request) planning.request = text
                            }
                            IntelligenceFeedback {
                                visible: planning.requestTooLong
                                Layout.fillWidth: true
                                message: qsTr("Shorten your request before previewing the plan.")
                            }
                        }
                    }

                    IntelligencePlanPreview {
                        visible: planning.hasProposal
                        planning: planning
                    }
                    RowLayout {
                        visible: planning.applied
                        spacing: 6
                        TindrelSymbol { name: "checkmark.circle"; size: 16; color: TindrelStyle.green }
                        TindrelText { objectName: "planApplied"; text: qsTr("Plan Applied") }
                    }
                    IntelligenceFormSection {
                        visible: planning.errorMessage.length > 0
                        IntelligenceFeedback { Layout.fillWidth: true; message: planning.errorMessage; isError: true }
                    }
                    Item { implicitHeight: 4 }
                }
            }

            IntelligenceSheetActions {
                Layout.fillWidth: true
                Layout.bottomMargin: 12
                leading: [
                    RowLayout {
                        visible: root.isWorkspace
                        spacing: 6
                        TindrelSymbol { name: "lock.shield"; size: 14; color: TindrelStyle.secondaryText }
                        TindrelText {
                            objectName: "privacyFooter"
                            // Says where the task list goes: this computer, or the remote service.
                            text: IntelligenceWorkspaceServices.remoteDestination === ""
                                  ? qsTr("On-device · %1 tasks available").arg(planning.candidateCount)
                                  : qsTr("Sent to %1 · %2 tasks available").arg(IntelligenceWorkspaceServices.remoteDestination)
                                                                           .arg(planning.candidateCount)
                            font.pixelSize: TindrelStyle.calloutSize
                            color: TindrelStyle.secondaryText
                        }
                    },
                    Button {
                        visible: !root.isWorkspace && root.store !== null
                        text: qsTr("Extract Tasks…")
                        icon.source: Symbols.url("doc.text")
                        enabled: !planning.isBusy
                        onClicked: intakeSheet.open()
                    },
                    Button {
                        visible: !root.isWorkspace
                        text: qsTr("Local Model…")
                        icon.source: Symbols.url("cpu")
                        enabled: !planning.isBusy
                        onClicked: modelSheet.open()
                    }
                ]
                IntelligenceActivityRow {
                    visible: planning.isBusy
                    title: planning.activityTitle
                    cancellable: !planning.isApplying
                    onCancel: planning.cancel()
                }
                Button {
                    visible: !planning.isBusy && planning.canApplyProposal
                    text: qsTr("Refresh Preview")
                    icon.source: Symbols.url("arrow.clockwise")
                    onClicked: planning.generate()
                }
                TindrelPrimaryButton {
                    objectName: "applyPlanButton"
                    visible: !planning.isBusy && planning.canApplyProposal
                    title: qsTr("Apply Plan")
                    onClicked: planning.apply()
                }
                TindrelPrimaryButton {
                    objectName: "previewPlanButton"
                    visible: !planning.isBusy && !planning.canApplyProposal
                    title: qsTr("Preview Plan")
                    systemImage: "sparkles"
                    isDisabled: !planning.canPreview
                    onClicked: planning.generate()
                }
            }
        }
    }

    function setStart(hour, minute) {
        const start = new Date(planning.startTime)
        start.setHours(hour, minute, 0, 0)
        planning.startTime = start
    }

    TindrelSheet {
        id: modelSheet
        minimumWidth: 500; idealWidth: 600; minimumHeight: 380; idealHeight: 480
        content: IntelligenceModelSheet { onDismissed: modelSheet.close() }
    }
    TindrelSheet {
        id: intakeSheet
        minimumWidth: 640; idealWidth: 740; minimumHeight: 560; idealHeight: 660
        content: IntelligenceCreateView {
            store: root.store
            showsCancel: true
            onCompleted: intakeSheet.close()
            onCancelled: intakeSheet.close()
        }
    }
}
