import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.ManageBac.Connection
import Tindrel.Theme

// The connection and sync sheet: the school's own sign-in page in front while the student signs
// in, otherwise the progress page over the still-running web view. Its host closes it.
FocusScope {
    id: view

    property var store: null
    property var context: null
    /** "connect" or "sync". */
    property string flowKind: "connect"
    /** "quick" or "full". */
    property string syncMode: "quick"
    /** The settings panel that opened the sheet, when one did: it says which connection to sync. */
    property ManageBacSettingsState panel: null
    readonly property alias flow: flowState

    signal completed()
    signal cancelled()

    ManageBacConnectionFlowState {
        id: flowState
        services: ManageBacConnection
        store: view.store
        context: view.context
        flowKind: view.flowKind
        syncMode: view.syncMode
        onCompleted: view.completed()
        onCancelled: view.cancelled()
    }

    Component.onCompleted: {
        if (view.panel)
            view.panel.prepare(flowState)
        flowState.appear()
    }
    Component.onDestruction: flowState.disappear()

    Rectangle { anchors.fill: parent; color: TindrelStyle.windowBackground }

    // The title and the toolbar's confirmation action.
    RowLayout {
        id: toolbar
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 14 }
        spacing: 8
        TindrelText {
            objectName: "navigationTitle"
            Layout.fillWidth: true
            text: flowState.navigationTitle
            font.pixelSize: TindrelStyle.title3Size
            font.weight: Font.DemiBold
        }
        Button {
            objectName: "tryAgainButton"
            visible: flowState.showsTryAgain
            text: qsTr("Try Again")
            onClicked: flowState.retry()
        }
        Button {
            objectName: "cancelButton"
            visible: flowState.showsCancel
            text: qsTr("Cancel")
            onClicked: flowState.cancel()
        }
        Button {
            objectName: "doneButton"
            visible: flowState.showsDone
            highlighted: true
            text: qsTr("Done")
            onClicked: flowState.finish()
        }
        Button {
            objectName: "closeButton"
            visible: flowState.showsClose
            highlighted: true
            text: qsTr("Close")
            onClicked: flowState.close()
        }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: toolbar.bottom; bottom: parent.bottom; topMargin: 10 }

        // Above the sign-in page, not over it: the page is a native window that covers whatever lies in its place.
        TindrelText {
            id: refusal
            objectName: "refusedNavigation"
            anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 14; rightMargin: 14 }
            visible: text.length > 0
            height: visible ? implicitHeight + 10 : 0
            text: flowState.refusedNavigation
            wrapMode: Text.Wrap
            color: Theme.dark ? "#ff6961" : "#d70015"
        }

        ManageBacWebViewItem {
            objectName: "webView"
            anchors { left: parent.left; right: parent.right; top: refusal.bottom; bottom: parent.bottom }
            flow: flowState
            interactive: flowState.showsOfficialLogin
            Accessible.ignored: !flowState.showsOfficialLogin
        }

        ScrollView {
            id: progressPage
            objectName: "progressPage"
            anchors.fill: parent
            visible: !flowState.showsOfficialLogin
            contentWidth: availableWidth
            ScrollBar.vertical.policy: ScrollBar.AsNeeded
            background: Rectangle { color: TindrelStyle.windowBackground }

            ColumnLayout {
                width: Math.min(progressPage.availableWidth - 60, 640)
                x: (progressPage.availableWidth - width) / 2
                spacing: 22
                Item { Layout.preferredHeight: 6 }

                // Status header.
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    RowLayout {
                        Layout.fillWidth: true
                        TindrelText {
                            objectName: "statusTitle"
                            Layout.fillWidth: true
                            text: flowState.statusTitle
                            font.pixelSize: 22
                            font.weight: Font.DemiBold
                            wrapMode: Text.Wrap
                        }
                        TindrelText {
                            objectName: "stepCounter"
                            text: flowState.counterText
                            font.pixelSize: TindrelStyle.calloutSize
                            color: TindrelStyle.secondaryText
                        }
                    }
                    TindrelText {
                        objectName: "statusMessage"
                        Layout.fillWidth: true
                        text: flowState.statusMessage
                        font.pixelSize: TindrelStyle.calloutSize
                        color: TindrelStyle.secondaryText
                        wrapMode: Text.Wrap
                    }
                    ProgressBar {
                        objectName: "progressBar"
                        Layout.fillWidth: true
                        from: 0
                        to: flowState.shownStepCount
                        value: flowState.displayedProgress
                        background: Rectangle { implicitHeight: 6; radius: 3; color: TindrelStyle.quaternaryFill }
                        contentItem: Item {
                            implicitHeight: 6
                            Rectangle {
                                width: parent.width * (flowState.shownStepCount > 0 ? flowState.displayedProgress / flowState.shownStepCount : 0)
                                height: parent.height
                                radius: 3
                                color: Theme.blue
                            }
                        }
                    }
                }

                // Results once completed.
                GroupBox {
                    objectName: "syncResults"
                    Layout.fillWidth: true
                    visible: flowState.isCompleted
                    title: qsTr("Sync Results")
                    label: TindrelText { text: parent.title; font.weight: Font.DemiBold; bottomPadding: 4 }
                    background: Rectangle {
                        y: parent.topPadding - parent.bottomPadding
                        width: parent.width
                        height: parent.height - parent.topPadding + parent.bottomPadding
                        radius: 8
                        color: TindrelStyle.controlBackground
                        border.width: 0.5
                        border.color: TindrelStyle.quaternaryFill
                    }
                    GridLayout {
                        anchors.fill: parent
                        anchors.margins: 8
                        columns: 2
                        columnSpacing: 26
                        rowSpacing: 10
                        Repeater {
                            model: flowState.isCompleted ? flowState.summaryRows.length * 2 : 0
                            delegate: ColumnLayout {
                                readonly property var entry: flowState.summaryRows[Math.floor(index / 2)]
                                readonly property bool second: index % 2 === 1
                                Layout.fillWidth: true
                                spacing: 2
                                TindrelText {
                                    text: second ? entry.secondLabel : entry.label
                                    color: TindrelStyle.secondaryText
                                    font.pixelSize: TindrelStyle.calloutSize
                                }
                                TindrelText {
                                    objectName: "summaryValue"
                                    text: second ? entry.secondValue : entry.value
                                }
                            }
                        }
                    }
                }
                // Which bound stopped the scan early, right under the results.
                ColumnLayout {
                    objectName: "scanLimits"
                    Layout.fillWidth: true
                    visible: flowState.scanLimitNotes.length > 0
                    spacing: 6
                    Repeater {
                        model: flowState.scanLimitNotes
                        delegate: RowLayout {
                            Layout.fillWidth: true
                            spacing: 6
                            TindrelSymbol {
                                Layout.alignment: Qt.AlignTop
                                name: "exclamationmark.triangle"
                                size: 16
                                color: Theme.dark ? "#ff9f0a" : "#f08c00"
                            }
                            TindrelText {
                                objectName: "scanLimitNote"
                                Layout.fillWidth: true
                                text: modelData
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
                // What this sync left out, right under the results where the student looks first.
                ColumnLayout {
                    objectName: "skippedItems"
                    Layout.fillWidth: true
                    visible: flowState.skippedItems.length > 0
                    spacing: 6
                    RowLayout {
                        spacing: 6
                        TindrelSymbol { name: "exclamationmark.triangle"; size: 16; color: TindrelStyle.secondaryText }
                        TindrelText { text: qsTr("Skipped Items"); font.weight: Font.DemiBold; color: TindrelStyle.secondaryText }
                    }
                    Repeater {
                        model: flowState.skippedItems
                        delegate: TindrelText { text: modelData; color: TindrelStyle.secondaryText }
                    }
                }
                ColumnLayout {
                    objectName: "courseSummary"
                    Layout.fillWidth: true
                    visible: flowState.isCompleted && flowState.courseNames.length > 0
                    spacing: 12
                    TindrelText { text: qsTr("Courses Read"); font.weight: Font.DemiBold }
                    Repeater {
                        model: flowState.courseNames
                        delegate: ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 12
                            TindrelText { Layout.fillWidth: true; text: modelData; wrapMode: Text.Wrap }
                            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: TindrelStyle.quaternaryFill }
                        }
                    }
                }

                // The steps: a box while syncing, a collapsed disclosure once completed.
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    Button {
                        objectName: "progressDisclosure"
                        visible: flowState.isCompleted
                        flat: true
                        checkable: true
                        text: (checked ? "\u25BE  " : "\u25B8  ") + qsTr("Sync Progress")
                        onVisibleChanged: checked = false
                        id: disclosure
                    }
                    GroupBox {
                        objectName: "stepList"
                        Layout.fillWidth: true
                        visible: !flowState.isCompleted || disclosure.checked
                        title: flowState.isCompleted ? "" : qsTr("Sync Progress")
                        label: TindrelText { text: parent.title; font.weight: Font.DemiBold; bottomPadding: 4 }
                        background: Rectangle {
                            y: parent.topPadding - parent.bottomPadding
                            width: parent.width
                            height: parent.height - parent.topPadding + parent.bottomPadding
                            radius: 8
                            color: TindrelStyle.controlBackground
                            border.width: 0.5
                            border.color: TindrelStyle.quaternaryFill
                        }
                        ColumnLayout {
                            anchors.fill: parent
                            anchors.margins: 6
                            spacing: 0
                            Repeater {
                                model: flowState.stepRows
                                delegate: ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 0
                                    ManageBacSyncStepRow {
                                        objectName: "step" + modelData.index
                                        title: modelData.title
                                        stepState: modelData.state
                                    }
                                    Rectangle {
                                        visible: !modelData.last
                                        Layout.fillWidth: true
                                        Layout.leftMargin: 42
                                        implicitHeight: 1
                                        color: TindrelStyle.quaternaryFill
                                    }
                                }
                            }
                            Rectangle {
                                Layout.fillWidth: true
                                Layout.leftMargin: 42
                                implicitHeight: 1
                                color: TindrelStyle.quaternaryFill
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                Layout.topMargin: 10
                                Layout.bottomMargin: 10
                                spacing: 8
                                TindrelSymbol { name: "person.badge.clock"; size: 18; color: TindrelStyle.primaryText }
                                TindrelText { Layout.fillWidth: true; text: qsTr("Synced Week Attendance") }
                                TindrelText {
                                    objectName: "attendanceLine"
                                    text: flowState.attendanceText
                                    color: TindrelStyle.secondaryText
                                }
                            }
                        }
                    }
                }

                // Recovery.
                Button {
                    objectName: "connectAgainButton"
                    visible: flowState.recoveryKind === "connectAgain"
                    highlighted: true
                    text: qsTr("Connect Again")
                    onClicked: flowState.connectAgain()
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    visible: flowState.recoveryKind === "failed"
                    spacing: 12
                    TindrelText {
                        objectName: "failedItemTitle"
                        visible: flowState.failedItemTitle.length > 0
                        text: flowState.failedItemTitle
                        font.weight: Font.DemiBold
                    }
                    TindrelText {
                        visible: flowState.failedItemTitle.length > 0
                        text: qsTr("Skipping keeps existing data for this item.")
                        color: TindrelStyle.secondaryText
                    }
                    RowLayout {
                        spacing: 8
                        Button {
                            objectName: "skipButton"
                            visible: flowState.showsSkip
                            text: qsTr("Skip This Item")
                            onClicked: flowState.skip()
                        }
                        Button {
                            objectName: "recoveryCancelButton"
                            text: qsTr("Cancel")
                            onClicked: flowState.cancel()
                        }
                    }
                }
                TindrelText {
                    objectName: "finishError"
                    Layout.fillWidth: true
                    visible: flowState.finishError.length > 0
                    text: flowState.finishError
                    wrapMode: Text.Wrap
                    color: Theme.dark ? "#ff6961" : "#d70015"
                }
                Item { Layout.preferredHeight: 22 }
            }
        }
    }
}
