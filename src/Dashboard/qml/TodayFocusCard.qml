import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// The focus task: what it is, how urgent, one sentence of advice, its status tiles and progress.
GlassPanel {
    id: card
    objectName: "todayFocusCard"
    property var task: ({})
    property string advice
    signal open()
    signal complete()
    readonly property color typeTint: task.tint ? (TindrelStyle.dark ? task.tint.dark : task.tint.light) : TindrelStyle.blue

    padding: 20
    cornerRadius: 28
    implicitWidth: 320
    implicitHeight: content.implicitHeight + 40
    Accessible.role: Accessible.Button
    Accessible.name: task.title || ""
    Accessible.description: qsTr("Open task details")

    ColumnLayout {
        id: content
        width: card.width - 40
        spacing: 18

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                TindrelText {
                    text: qsTr("Current Focus").toUpperCase()
                    font.pixelSize: TindrelStyle.captionSize
                    font.bold: true
                    color: TindrelStyle.blue
                }
                TindrelText {
                    Layout.fillWidth: true
                    text: card.task.title || ""
                    font.pixelSize: 20
                    font.bold: true
                    elide: Text.ElideRight
                }
                TindrelText {
                    text: card.task.subject || ""
                    font.pixelSize: TindrelStyle.calloutSize
                    font.weight: Font.DemiBold
                    color: TindrelStyle.secondaryText
                }
                TindrelText {
                    visible: text.length > 0
                    text: card.task.result || ""
                    font.pixelSize: TindrelStyle.captionSize
                    font.weight: Font.DemiBold
                    color: TindrelStyle.green
                }
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                spacing: 8
                PriorityBadge { Layout.alignment: Qt.AlignRight; task: card.task }
                Rectangle {
                    Layout.alignment: Qt.AlignRight
                    width: 36
                    height: 36
                    radius: 18
                    color: Qt.rgba(TindrelStyle.blue.r, TindrelStyle.blue.g, TindrelStyle.blue.b, 0.12)
                    TindrelSymbol { anchors.centerIn: parent; name: "chevron.right"; size: 13; color: TindrelStyle.blue }
                }
            }
        }
        TindrelText {
            Layout.fillWidth: true
            text: card.advice
            font.pixelSize: TindrelStyle.subheadlineSize
            color: TindrelStyle.secondaryText
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            StatusTile { label: qsTr("Deadline"); value: card.task.monthDayText || ""; primary: true }
            StatusTile {
                label: card.task.tracksProgress ? card.task.progressLabel : qsTr("Type")
                value: card.task.tracksProgress ? card.task.progressText : (card.task.typeTitle || "")
            }
        }
        DashboardProgressBar {
            Layout.fillWidth: true
            visible: card.task.progress !== undefined && card.task.progress >= 0
            value: Math.max(0, card.task.progress || 0)
            tint: card.typeTint
        }
    }

    MouseArea {
        anchors.fill: parent
        anchors.margins: -20
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        cursorShape: Qt.PointingHandCursor
        onClicked: mouse => mouse.button === Qt.RightButton ? menu.popup() : card.open()
    }
    TindrelLazyMenu {
        id: menu
        Menu {
            MenuItem { text: qsTr("Mark Complete"); onTriggered: card.complete() }
        }
    }

    component StatusTile: ColumnLayout {
        property string label
        property string value
        property bool primary: false
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        spacing: 4
        TindrelText {
            text: parent.label.toUpperCase()
            font.pixelSize: TindrelStyle.caption2Size
            font.bold: true
            color: TindrelStyle.secondaryText
        }
        TindrelText {
            Layout.fillWidth: true
            text: parent.value
            font.pixelSize: TindrelStyle.subheadlineSize
            font.bold: true
            color: parent.primary ? TindrelStyle.ink : card.typeTint
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: TindrelStyle.subheadlineSize * 0.75
            elide: Text.ElideRight
        }
    }
}
