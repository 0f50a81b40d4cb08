import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Intelligence
import Tindrel.Desktop.Tray
import Tindrel.Theme

// The tray panel's content: the header with the assistant and open buttons, the recording strip,
// the open tasks, the school sync and the footer. Everything it does goes through `menuState`.
Item {
    id: root
    required property MacMenuBarState menuState
    readonly property color dimmed: Qt.rgba(1, 1, 1, 0.62)
    // The footer lies on the veil's clear lower part, over the light glass: dark ink there, but
    // white once the veil is solid black.
    readonly property color footerInk: Theme.reduceTransparency ? "white" : "black"
    function footerTint(alpha) { return Qt.rgba(footerInk.r, footerInk.g, footerInk.b, alpha) }
    implicitWidth: 342
    implicitHeight: column.implicitHeight + 36

    TindrelSiriObsidianVeil {
        objectName: "panelVeil"
        anchors.fill: parent
        cornerRadius: 28
        reduceTransparency: Theme.reduceTransparency
    }

    component Divider: Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Qt.rgba(1, 1, 1, 0.10)
    }
    component GlassCapsule: Rectangle {
        property bool hovered: false
        radius: height / 2
        color: Qt.rgba(1, 1, 1, hovered ? 0.22 : 0.14)
        border.color: Qt.rgba(1, 1, 1, 0.18)
    }

    ColumnLayout {
        id: column
        x: 18
        y: 18
        width: parent.width - 36
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Text {
                textFormat: Text.PlainText
                text: qsTr("Tindrel")
                color: "white"
                font.pixelSize: TindrelStyle.headlineSize
                font.weight: Font.DemiBold
                Accessible.role: Accessible.Heading
            }
            Item { Layout.fillWidth: true }
            GlassCapsule {
                objectName: "askAIButton"
                implicitWidth: aiLabel.implicitWidth + 22
                implicitHeight: 30
                hovered: aiMouse.containsMouse
                Accessible.role: Accessible.Button
                Accessible.name: root.menuState.askAITitle
                Row {
                    id: aiLabel
                    anchors.centerIn: parent
                    spacing: 4
                    TindrelSymbol { name: "sparkles"; size: 13; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        textFormat: Text.PlainText
                        text: "AI"
                        color: "white"
                        font.pixelSize: TindrelStyle.subheadlineSize
                        font.weight: Font.DemiBold
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                MouseArea {
                    id: aiMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: root.menuState.askAI()
                }
                ToolTip.visible: aiMouse.containsMouse
                ToolTip.delay: 700
                ToolTip.text: root.menuState.askAITitle
            }
            GlassCapsule {
                objectName: "openButton"
                implicitWidth: 30
                implicitHeight: 30
                hovered: openMouse.containsMouse
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Open Tindrel")
                MacMenuGlyph { anchors.centerIn: parent; name: "arrow.up.left.and.arrow.down.right"; size: 12.5 }
                MouseArea {
                    id: openMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: root.menuState.openMain()
                }
                ToolTip.visible: openMouse.containsMouse
                ToolTip.delay: 700
                ToolTip.text: qsTr("Open Tindrel")
            }
        }

        Divider {}

        MacMenuWritingProcessStrip {
            objectName: "writingStrip"
            Layout.fillWidth: true
            visible: root.menuState.stripVisible
            menuState: root.menuState
        }
        Divider { visible: root.menuState.stripVisible }

        RowLayout {
            Layout.fillWidth: true
            Text {
                textFormat: Text.PlainText
                text: qsTr("Open Tasks")
                color: root.dimmed
                font.pixelSize: TindrelStyle.captionSize
                font.weight: Font.DemiBold
                Accessible.role: Accessible.Heading
            }
            Item { Layout.fillWidth: true }
            Text {
                textFormat: Text.PlainText
                objectName: "openTaskCount"
                text: root.menuState.openTaskCountText
                color: root.dimmed
                font.pixelSize: TindrelStyle.captionSize
                font.weight: Font.DemiBold
            }
        }

        Row {
            objectName: "noTasksLabel"
            visible: root.menuState.rows.length === 0
            topPadding: 12
            bottomPadding: 12
            spacing: 6
            TindrelSymbol { name: "checkmark.circle.fill"; size: 13; color: Qt.rgba(1, 1, 1, 0.68); anchors.verticalCenter: parent.verticalCenter }
            Text {
                textFormat: Text.PlainText
                text: qsTr("No Upcoming Tasks")
                color: Qt.rgba(1, 1, 1, 0.68)
                font.pixelSize: TindrelStyle.subheadlineSize
            }
        }
        ColumnLayout {
            visible: root.menuState.rows.length > 0
            Layout.fillWidth: true
            Layout.leftMargin: -8
            Layout.rightMargin: -8
            spacing: 2
            Repeater {
                model: root.menuState.rows
                delegate: MacMenuTaskRow {
                    objectName: "taskRow"
                    required property var modelData
                    Layout.fillWidth: true
                    task: modelData
                    onActivated: root.menuState.openTask(modelData.id)
                }
            }
        }

        Divider {}

        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            Repeater {
                model: root.menuState.isConnected
                       ? [{ mode: "quick", title: qsTr("Quick Sync"), symbol: "bolt.fill" },
                          { mode: "full", title: qsTr("Full Sync"), symbol: "arrow.triangle.2.circlepath" }]
                       : [{ mode: "", title: qsTr("Connect Account"), symbol: "link" }]
                delegate: GlassCapsule {
                    required property var modelData
                    objectName: modelData.mode === "" ? "connectButton" : "sync_" + modelData.mode
                    implicitWidth: syncLabel.implicitWidth + (modelData.mode === "" ? 24 : 20)
                    implicitHeight: syncLabel.implicitHeight + 12
                    hovered: syncMouse.containsMouse
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.title
                    Row {
                        id: syncLabel
                        anchors.centerIn: parent
                        spacing: 5
                        TindrelSymbol { name: modelData.symbol; size: 12; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            textFormat: Text.PlainText
                            text: modelData.title
                            color: "white"
                            font.pixelSize: TindrelStyle.captionSize
                            font.weight: Font.Medium
                        }
                    }
                    MouseArea {
                        id: syncMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: modelData.mode === "" ? root.menuState.connectAccount() : root.menuState.sync(modelData.mode)
                    }
                }
            }
            Item { Layout.fillWidth: true }
        }

        RowLayout {
            Layout.fillWidth: true
            Row {
                visible: root.menuState.isConnected
                spacing: 4
                Layout.alignment: Qt.AlignBaseline
                Text {
                    textFormat: Text.PlainText
                    text: qsTr("Last Sync")
                    color: root.footerInk
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "lastSync"
                    text: root.menuState.lastSyncText
                    color: root.footerInk
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
            }
            Item { Layout.fillWidth: true }
            Button {
                id: quitButton
                objectName: "quitButton"
                text: qsTr("Quit Tindrel")
                font.pixelSize: 14
                font.weight: Font.DemiBold
                leftPadding: 14
                rightPadding: 14
                topPadding: 6
                bottomPadding: 6
                contentItem: Text {
                    textFormat: Text.PlainText
                    text: quitButton.text
                    font: quitButton.font
                    color: root.footerInk
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                // A bordered capsule on the glass: it reads as a button without a platform style.
                background: Rectangle {
                    radius: height / 2
                    color: root.footerTint(quitButton.down ? 0.16 : quitButton.hovered ? 0.1 : 0.06)
                    border.width: 1
                    border.color: root.footerTint(Theme.reduceTransparency ? 0.4 : 0.18)
                }
                onClicked: root.menuState.quit()
            }
        }
    }
}
