import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// The composer's statistics: open tasks with the back-end's readiness, and how full the context
// is (or the live speed while a reply streams); a click shows the exact figures.
AbstractButton {
    id: pill
    objectName: "statisticsPill"
    property Item view
    readonly property var chat: view.chat
    readonly property bool dark: view.isEffectiveDark
    readonly property color ratioColor: chat.ratioLevel === "high" ? "red" : chat.ratioLevel === "raised" ? "orange" : view.accent
    hoverEnabled: true
    ToolTip.visible: hovered && !popup.opened
    ToolTip.text: qsTr("Context and Generation Details")
    ToolTip.delay: 600
    implicitWidth: content.implicitWidth + 22
    implicitHeight: Math.max(28, content.implicitHeight + 10)
    onClicked: popup.opened ? popup.close() : popup.open()
    background: Rectangle {
        radius: height / 2
        color: pill.dark ? Qt.rgba(1, 1, 1, 0.05) : Qt.rgba(0, 0, 0, 0.025)
        border.width: 1
        border.color: pill.dark ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(0, 0, 0, 0.09)
    }
    contentItem: Item {
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 8
            Row {
                spacing: 5
                anchors.verticalCenter: parent.verticalCenter
                Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 6; height: 6; radius: 3; color: pill.chat.backendReady ? Qt.rgba(0.35, 0.34, 0.84, 0.75) : "orange" }
                TindrelText { text: qsTr("Open Tasks"); color: pill.view.secondaryInk; font.pixelSize: 12 }
                TindrelText { objectName: "taskCount"; text: pill.chat.incompleteTaskCount; font.pixelSize: 12; font.weight: Font.DemiBold; color: pill.dark ? Qt.rgba(0.2, 0.78, 0.35, 0.9) : Qt.rgba(0.1, 0.6, 0.25, 0.78) }
            }
            Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 1; height: 12; color: pill.dark ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(0, 0, 0, 0.14) }
            Row {
                spacing: 5
                anchors.verticalCenter: parent.verticalCenter
                BusyIndicator { anchors.verticalCenter: parent.verticalCenter; visible: pill.chat.waitingForSpeed; running: visible; width: 12; height: 12; padding: 0 }
                Canvas {
                    id: ring
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !pill.chat.waitingForSpeed
                    width: 12; height: 12
                    property real ratio: pill.chat.displayedContextRatio
                    property color arcColor: pill.ratioColor
                    Behavior on ratio { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
                    onRatioChanged: requestPaint()
                    onArcColorChanged: requestPaint()
                    onPaint: {
                        const ctx = getContext("2d")
                        ctx.reset()
                        ctx.lineWidth = 1.8
                        ctx.strokeStyle = pill.dark ? Qt.rgba(1, 1, 1, 0.16) : Qt.rgba(0, 0, 0, 0.16)
                        ctx.beginPath(); ctx.arc(6, 6, 5, 0, 2 * Math.PI); ctx.stroke()
                        if (ratio > 0) {
                            ctx.strokeStyle = arcColor
                            ctx.lineCap = "round"
                            ctx.beginPath(); ctx.arc(6, 6, 5, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * Math.max(ratio, 0.04)); ctx.stroke()
                        }
                    }
                }
                TindrelText {
                    objectName: "pillText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: pill.chat.pillText
                    font.pixelSize: 12
                    font.weight: pill.chat.replying && !pill.chat.waitingForSpeed ? Font.DemiBold : Font.Medium
                    color: pill.chat.replying ? pill.view.accent : pill.view.secondaryInk
                }
            }
        }
    }

    Popup {
        id: popup
        objectName: "statisticsPopup"
        y: -implicitHeight - 6
        width: 296
        // Kept inside the window, however near its edge the button sits.
        margins: 8
        padding: 14
        background: Rectangle { radius: 12; color: TindrelStyle.dark ? "#2a2b2e" : "#ffffff"; border.width: 0.5; border.color: TindrelStyle.quaternaryFill }
        contentItem: ColumnLayout {
            spacing: 10
            TindrelText { text: qsTr("Model Usage"); font.pixelSize: TindrelStyle.headlineSize; font.weight: Font.DemiBold; color: TindrelStyle.primaryText }
            ColumnLayout {
                spacing: 6
                Repeater {
                    model: pill.chat.statisticsRows
                    ColumnLayout {
                        required property var modelData
                        required property int index
                        Layout.fillWidth: true
                        RowLayout {
                            Layout.fillWidth: true
                            TindrelText { text: modelData.label; color: TindrelStyle.primaryText; font.pixelSize: TindrelStyle.calloutSize }
                            Item { Layout.fillWidth: true }
                            TindrelText { objectName: "statisticsValue"; text: modelData.value; color: modelData.accent ? TindrelStyle.blue : TindrelStyle.secondaryText; font.pixelSize: TindrelStyle.calloutSize }
                        }
                        ProgressBar { visible: index === 0; Layout.fillWidth: true; from: 0; to: 1; value: pill.chat.displayedContextRatio }
                    }
                }
            }
            Rectangle { visible: pill.chat.statisticsTasks.length > 0; Layout.fillWidth: true; implicitHeight: 1; color: TindrelStyle.quaternaryFill }
            ColumnLayout {
                spacing: 4
                Repeater {
                    model: pill.chat.statisticsTasks
                    RowLayout {
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: 6
                        TindrelText { Layout.fillWidth: true; text: modelData.title; elide: Text.ElideRight; font.pixelSize: TindrelStyle.captionSize; color: TindrelStyle.primaryText }
                        Item { Layout.minimumWidth: 4 }
                        TindrelText { visible: text.length > 0; text: modelData.date; font.pixelSize: TindrelStyle.caption2Size; color: TindrelStyle.secondaryText }
                    }
                }
            }
        }
    }
}
