import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.WritingProcess

// One frame at full size: stepping in capture order, inclusion, the milestone note and deletion.
Item {
    id: box
    required property WritingProcessPageState pageState
    readonly property var frame: pageState.preview
    signal done()

    // The stored note comes back whenever another frame is shown; an unsaved draft is dropped then.
    property string shownFrameId: frame.valid ? frame.frameId : ""
    onShownFrameIdChanged: noteField.text = frame.valid ? frame.note : ""
    Component.onCompleted: noteField.text = frame.valid ? frame.note : ""

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 18
        spacing: 12
        visible: box.frame.valid

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            TindrelText {
                objectName: "lightboxPosition"
                text: box.frame.position || ""
                font.pixelSize: TindrelStyle.headlineSize
                font.weight: Font.DemiBold
                color: TindrelStyle.primaryText
            }
            TindrelText { text: "·"; color: TindrelStyle.secondaryText }
            TindrelText { text: box.frame.captured || ""; color: TindrelStyle.secondaryText }
            TindrelText { text: box.frame.detail || ""; font.pixelSize: TindrelStyle.captionSize; color: TindrelStyle.secondaryText }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "previousFrameButton"
                icon.source: Symbols.url("chevron.left")
                display: AbstractButton.IconOnly
                text: qsTr("Previous Frame")
                enabled: box.frame.hasPrevious === true
                onClicked: box.pageState.showPreviousFrame()
            }
            Button {
                objectName: "nextFrameButton"
                icon.source: Symbols.url("chevron.right")
                display: AbstractButton.IconOnly
                text: qsTr("Next Frame")
                enabled: box.frame.hasNext === true
                onClicked: box.pageState.showNextFrame()
            }
            Button { text: qsTr("Done"); highlighted: true; onClicked: box.done() }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 420
            color: Qt.rgba(0, 0, 0, 0.9)
            Image {
                id: picture
                objectName: "lightboxImage"
                anchors.fill: parent
                anchors.margins: 6
                source: box.frame.source || ""
                asynchronous: true
                // Full-size pictures are read afresh for each frame and never kept.
                cache: false
                fillMode: Image.PreserveAspectFit
            }
            BusyIndicator { anchors.centerIn: parent; running: picture.status !== Image.Ready; visible: running }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            TindrelSwitch {
                objectName: "lightboxInclude"
                text: qsTr("Include in Video & Storyboard")
                checked: box.frame.included === true
                // The recorder flips the stored flag; the switch then shows what is stored.
                onToggled: {
                    box.pageState.toggleFrame(box.frame.frameId)
                    checked = Qt.binding(() => box.frame.included === true)
                }
            }
            TextField {
                id: noteField
                objectName: "lightboxNote"
                Layout.fillWidth: true
                placeholderText: qsTr("Optional milestone note (e.g. Outline, Draft Ch.2)...")
            }
            Button {
                text: qsTr("Save Note")
                onClicked: box.pageState.saveNote(box.frame.frameId, noteField.text)
            }
            Button {
                text: qsTr("Delete")
                palette.buttonText: TindrelStyle.pair("#ff3b30", "#ff453a")
                onClicked: confirmDelete.ask()
            }
        }
    }

    TindrelAlertDialog {
        id: confirmDelete
        function ask() {
            title = qsTr("Delete Screenshot?")
            message = qsTr("The image file will be permanently removed, but its timestamp will remain recorded in the exported Storyboard audit trail.")
            open()
        }
        defaultButtonText: qsTr("Delete")
        cancelButtonText: qsTr("Cancel")
        destructive: true
        onAccepted: box.pageState.deletePreviewFrame()
    }
}
