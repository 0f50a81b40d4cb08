import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.WritingProcess

// The writing-process page: projects on the left, the active project's header, selection bar and
// frame grid on the right, and the sheets and confirmations the page presents.
Rectangle {
    id: page
    objectName: "writingProcessPage"
    readonly property alias pageState: pageState
    property string heldProjectId
    property string heldFrameId

    color: TindrelStyle.windowBackground

    WritingProcessPageState {
        id: pageState
        recorder: WritingProcessRecorder
        onPreviewFrameIdChanged: {
            if (previewFrameId.length === 0)
                lightbox.close()
            else if (!lightbox.opened)
                lightbox.open()
        }
    }

    function openNewProject() { newProjectSheet.open() }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        WritingProjectsSidebar {
            Layout.preferredWidth: 256
            Layout.fillHeight: true
            pageState: page.pageState
            onNewProject: page.openNewProject()
            onRenameProject: projectId => {
                page.heldProjectId = projectId
                renameSheet.startTitle = pageState.projectTitle(projectId)
                renameSheet.open()
            }
            onDeleteProject: projectId => {
                page.heldProjectId = projectId
                deleteProjectAlert.title = qsTr("Delete Writing Project?")
                deleteProjectAlert.message = pageState.projectDeletionMessage(projectId)
                deleteProjectAlert.open()
            }
        }
        Rectangle { Layout.fillHeight: true; implicitWidth: 1; color: TindrelStyle.quaternaryFill }

        Item {
            id: workspace
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                objectName: "noProjectPlaceholder"
                anchors.centerIn: parent
                width: Math.min(parent.width - 40, 460)
                visible: !pageState.hasActiveProject
                spacing: 14
                TindrelSymbol { Layout.alignment: Qt.AlignHCenter; name: "record.circle"; size: 40; color: TindrelStyle.blue }
                TindrelText {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("EE Writing Process Recorder")
                    font.pixelSize: 20
                    font.bold: true
                    color: TindrelStyle.primaryText
                }
                TindrelText {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTr("Capture full-screen snapshots automatically every minute, select the clearest frames, and export an H.265 timelapse video or A4 Storyboard for school review.")
                    font.pixelSize: TindrelStyle.calloutSize
                    color: TindrelStyle.secondaryText
                }
                Button {
                    Layout.alignment: Qt.AlignHCenter
                    highlighted: true
                    text: qsTr("Create First Writing Project")
                    onClicked: page.openNewProject()
                }
            }

            ColumnLayout {
                anchors.fill: parent
                visible: pageState.hasActiveProject
                spacing: 0

                WritingRecordingHeader {
                    Layout.fillWidth: true
                    // The workspace's width, not its content's: long titles elide instead of widening it.
                    Layout.minimumWidth: 0
                    Layout.maximumWidth: workspace.width - 36
                    Layout.leftMargin: 18
                    Layout.rightMargin: 18
                    Layout.topMargin: 14
                    Layout.bottomMargin: 14
                    pageState: page.pageState
                }
                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: TindrelStyle.quaternaryFill }
                WritingSelectionBar {
                    Layout.fillWidth: true
                    // The workspace's width, not its content's: long titles elide instead of widening it.
                    Layout.minimumWidth: 0
                    Layout.maximumWidth: workspace.width - 36
                    Layout.leftMargin: 18
                    Layout.rightMargin: 18
                    Layout.topMargin: 10
                    Layout.bottomMargin: 10
                    pageState: page.pageState
                    onDeleteExcludedRequested: deleteExcludedAlert.ask()
                    onStoryboardRequested: storyboardSheet.open()
                    onVideoRequested: videoSheet.open()
                }
                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: TindrelStyle.quaternaryFill }

                GridView {
                    id: grid
                    objectName: "frameGrid"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: pageState.frames.count > 0
                    clip: true
                    leftMargin: 18
                    // The cells hold the spacing after each card, the last column's included.
                    rightMargin: 18 - spacing
                    topMargin: 18
                    bottomMargin: 18
                    // One adaptive column rule: as many 205-pt columns as fit, each widened up to 260 pt.
                    readonly property real spacing: 14
                    readonly property real usable: width - 36
                    readonly property int columns: Math.max(1, Math.floor((usable + spacing) / (205 + spacing)))
                    readonly property real cardWidth: Math.min(260, (usable + spacing) / columns - spacing)
                    cellWidth: (usable + spacing) / columns
                    cellHeight: (cardWidth - 20) / 1.6 + 72 + spacing
                    model: pageState.frames
                    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
                    delegate: Item {
                        id: cell
                        required property string frameId
                        required property string sequenceText
                        required property string thumbnailSource
                        required property bool included
                        required property string capturedText
                        required property string sizeText
                        required property string note
                        required property bool hasNote
                        width: grid.cellWidth
                        height: grid.cellHeight
                        WritingFrameCard {
                            objectName: "frameCard_" + cell.sequenceText
                            width: grid.cardWidth
                            height: grid.cellHeight - grid.spacing
                            frameId: cell.frameId
                            sequenceText: cell.sequenceText
                            thumbnailSource: cell.thumbnailSource
                            included: cell.included
                            capturedText: cell.capturedText
                            sizeText: cell.sizeText
                            note: cell.note
                            hasNote: cell.hasNote
                            onOpenPreview: pageState.previewFrameId = cell.frameId
                            onToggleInclude: pageState.toggleFrame(cell.frameId)
                            onDeleteFrame: {
                                page.heldFrameId = cell.frameId
                                deleteFrameAlert.ask()
                            }
                        }
                    }
                }

                ColumnLayout {
                    objectName: "emptyFrames"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: pageState.frames.count === 0
                    spacing: 10
                    Item { Layout.fillHeight: true }
                    TindrelSymbol { Layout.alignment: Qt.AlignHCenter; name: "photo.on.rectangle"; size: 32; color: TindrelStyle.secondaryText }
                    TindrelText {
                        objectName: "emptyFramesTitle"
                        Layout.alignment: Qt.AlignHCenter
                        text: pageState.emptyTitle
                        font.pixelSize: TindrelStyle.headlineSize
                        font.weight: Font.DemiBold
                        color: TindrelStyle.secondaryText
                    }
                    TindrelText {
                        objectName: "emptyFramesHint"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.maximumWidth: 520
                        visible: text.length > 0
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: pageState.emptyHint
                        font.pixelSize: TindrelStyle.captionSize
                        color: TindrelStyle.secondaryText
                    }
                    Item { Layout.fillHeight: true }
                }
            }
        }
    }

    TindrelSheet {
        id: newProjectSheet
        objectName: "newProjectSheet"
        minimumWidth: 460
        idealWidth: 460
        minimumHeight: 250
        idealHeight: 250
        content: NewWritingProjectSheet {
            tasks: pageState.linkableTasks
            onCreate: (title, taskId, seconds) => pageState.createProject(title, taskId, seconds)
            onDone: newProjectSheet.close()
        }
    }
    TindrelSheet {
        id: renameSheet
        objectName: "renameSheet"
        property string startTitle
        minimumWidth: 380
        idealWidth: 380
        minimumHeight: 150
        idealHeight: 150
        content: RenameWritingProjectSheet {
            startTitle: renameSheet.startTitle
            onSave: title => pageState.renameProject(page.heldProjectId, title)
            onDone: renameSheet.close()
        }
        onClosed: page.heldProjectId = ""
    }
    TindrelSheet {
        id: lightbox
        objectName: "lightbox"
        minimumWidth: 820
        idealWidth: 980
        minimumHeight: 580
        idealHeight: 720
        content: WritingFrameLightbox { pageState: page.pageState; onDone: page.pageState.previewFrameId = "" }
        onClosed: pageState.previewFrameId = ""
    }
    TindrelSheet {
        id: videoSheet
        objectName: "videoSheet"
        minimumWidth: 480
        idealWidth: 480
        minimumHeight: 380
        idealHeight: 440
        content: WritingVideoExportSheet { onDone: videoSheet.close() }
        // An export is never cancelled from its sheet: Escape does nothing while it runs, as Close is disabled.
        closePolicy: contentItemLoaded && contentItemLoaded.exportState.isExporting ? Popup.NoAutoClose
                                                                                   : Popup.CloseOnEscape
    }
    TindrelSheet {
        id: storyboardSheet
        objectName: "storyboardSheet"
        minimumWidth: 480
        idealWidth: 480
        minimumHeight: 380
        idealHeight: 440
        content: WritingStoryboardExportSheet { onDone: storyboardSheet.close() }
        // An export is never cancelled from its sheet: Escape does nothing while it runs, as Close is disabled.
        closePolicy: contentItemLoaded && contentItemLoaded.exportState.isExporting ? Popup.NoAutoClose
                                                                                   : Popup.CloseOnEscape
    }

    TindrelAlertDialog {
        id: deleteProjectAlert
        objectName: "deleteProjectAlert"
        defaultButtonText: qsTr("Delete")
        cancelButtonText: qsTr("Cancel")
        destructive: true
        onAccepted: pageState.deleteProject(page.heldProjectId)
        onClosed: page.heldProjectId = ""
    }
    TindrelAlertDialog {
        id: deleteFrameAlert
        objectName: "deleteFrameAlert"
        // The texts are set when asked: a long message laid out while closed loops on its height.
        function ask() {
            title = qsTr("Delete Screenshot?")
            message = qsTr("The image file will be permanently removed, but its timestamp will remain recorded in the exported Storyboard audit trail.")
            open()
        }
        defaultButtonText: qsTr("Delete")
        cancelButtonText: qsTr("Cancel")
        destructive: true
        onAccepted: pageState.deleteFrame(page.heldFrameId)
        onClosed: page.heldFrameId = ""
    }
    TindrelAlertDialog {
        id: deleteExcludedAlert
        objectName: "deleteExcludedAlert"
        function ask() {
            title = qsTr("Delete All Excluded Screenshots?")
            message = qsTr("Excluded image files will be permanently removed, but their timestamps will remain recorded in the exported Storyboard audit trail.")
            open()
        }
        defaultButtonText: qsTr("Delete Excluded")
        cancelButtonText: qsTr("Cancel")
        destructive: true
        onAccepted: pageState.deleteExcluded()
    }
}
