import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// One frame of the grid: its thumbnail (decoded off the main thread when the card is made), number,
// inclusion toggle, capture time, size, delete button and note.
Rectangle {
    id: card
    required property string frameId
    required property string sequenceText
    required property string thumbnailSource
    required property bool included
    required property string capturedText
    required property string sizeText
    required property string note
    required property bool hasNote
    signal openPreview()
    signal toggleInclude()
    signal deleteFrame()

    readonly property color red: TindrelStyle.pair("#ff3b30", "#ff453a")
    implicitHeight: column.implicitHeight + 20
    radius: 14
    color: TindrelStyle.controlBackground
    border.width: included ? 1.5 : 1
    border.color: included ? Qt.rgba(TindrelStyle.blue.r, TindrelStyle.blue.g, TindrelStyle.blue.b, 0.7)
                           : Qt.rgba(TindrelStyle.secondaryText.r, TindrelStyle.secondaryText.g, TindrelStyle.secondaryText.b, 0.18)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 10
        spacing: 8

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: width / 1.6
            Rectangle {
                anchors.fill: parent
                color: Qt.rgba(0, 0, 0, 0.08)
                opacity: card.included ? 1 : 0.45
                Image {
                    id: thumb
                    objectName: "frameThumbnail"
                    anchors.fill: parent
                    source: card.thumbnailSource
                    sourceSize: Qt.size(560, 560)
                    asynchronous: true
                    // The page's own cache keeps thumbnails; Qt Quick's would hold them a second time.
                    cache: false
                    fillMode: Image.PreserveAspectFit
                }
                BusyIndicator {
                    anchors.centerIn: parent
                    width: 24
                    height: 24
                    visible: thumb.status !== Image.Ready
                    running: visible
                }
                TapHandler { onTapped: card.openPreview() }
            }
            RowLayout {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 7
                spacing: 6
                Rectangle {
                    implicitWidth: seq.implicitWidth + 14
                    implicitHeight: seq.implicitHeight + 6
                    radius: height / 2
                    color: Qt.rgba(0, 0, 0, 0.68)
                    TindrelText {
                        id: seq
                        objectName: "sequenceBadge"
                        anchors.centerIn: parent
                        text: card.sequenceText
                        font.pixelSize: TindrelStyle.caption2Size
                        font.bold: true
                        color: "white"
                    }
                }
                Rectangle {
                    visible: !card.included
                    implicitWidth: ex.implicitWidth + 12
                    implicitHeight: ex.implicitHeight + 6
                    radius: height / 2
                    color: Qt.rgba(0, 0, 0, 0.72)
                    TindrelText {
                        id: ex
                        anchors.centerIn: parent
                        text: qsTr("Excluded")
                        font.pixelSize: TindrelStyle.caption2Size
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                }
                Item { Layout.fillWidth: true }
                AbstractButton {
                    objectName: "includeToggle"
                    implicitWidth: 22
                    implicitHeight: 22
                    Accessible.name: card.included ? qsTr("Exclude from Export") : qsTr("Include in Export")
                    onClicked: card.toggleInclude()
                    background: Rectangle {
                        radius: 11
                        color: card.included ? TindrelStyle.blue : Qt.rgba(0, 0, 0, 0.45)
                        border.width: card.included ? 1.5 : 2
                        border.color: card.included ? "white" : Qt.rgba(1, 1, 1, 0.95)
                    }
                    contentItem: Item {
                        TindrelSymbol {
                            anchors.centerIn: parent
                            visible: card.included
                            name: "checkmark"
                            size: 11
                            color: "white"
                        }
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            TindrelText {
                text: card.capturedText
                font.pixelSize: TindrelStyle.captionSize
                font.weight: Font.Medium
                color: TindrelStyle.primaryText
            }
            Item { Layout.fillWidth: true }
            TindrelText {
                text: card.sizeText
                font.pixelSize: TindrelStyle.caption2Size
                color: TindrelStyle.secondaryText
            }
            AbstractButton {
                objectName: "deleteFrameButton"
                implicitWidth: 18
                implicitHeight: 18
                hoverEnabled: true
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Delete Frame")
                Accessible.name: qsTr("Delete Frame")
                onClicked: card.deleteFrame()
                contentItem: TindrelSymbol { name: "trash"; size: 12; color: card.red }
            }
        }
        TindrelText {
            Layout.fillWidth: true
            visible: card.hasNote
            text: card.note
            maximumLineCount: 1
            elide: Text.ElideRight
            font.pixelSize: TindrelStyle.caption2Size
            color: TindrelStyle.secondaryText
        }
        Item { Layout.fillHeight: true }
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: menu.popup()
    }
    Menu {
        id: menu
        MenuItem { text: qsTr("Inspect Full Size"); onTriggered: card.openPreview() }
        MenuItem {
            text: card.included ? qsTr("Exclude from Export") : qsTr("Include in Export")
            onTriggered: card.toggleInclude()
        }
        MenuSeparator {}
        MenuItem { text: qsTr("Delete Frame"); onTriggered: card.deleteFrame() }
    }
}
