import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// The web-search button or the context badge of the composer, with the popup of its three modes.
ChatGlassButton {
    id: button
    property string kind: "webSearch"
    property Item view
    property bool compact: false
    readonly property var chat: view.chat
    readonly property bool isWeb: kind === "webSearch"
    readonly property string mode: isWeb ? chat.webSearchMode : chat.contextMode
    objectName: isWeb ? "webSearchButton" : "contextBadge"
    dark: view.isEffectiveDark
    chevron: true
    symbol: symbolFor(mode, false)
    symbolSize: 12
    title: isWeb ? (compact ? "" : chat.webSearchTitle) : chat.contextTitle
    round: false
    tint: isWeb && mode !== "off" ? view.accent : (view.isEffectiveDark ? Qt.rgba(1, 1, 1, 0.84) : Qt.rgba(0, 0, 0, 0.84))
    help: isWeb ? chat.webSearchSubtitle : qsTr("Task Context & Local Mode")
    Accessible.name: isWeb ? qsTr("Web Search Mode") : help
    Accessible.description: isWeb ? chat.webSearchTitle : ""
    onClicked: popup.opened ? popup.close() : popup.open()

    function symbolFor(mode, inPopup) {
        switch (mode) {
        case "off": return inPopup ? "nosign" : "globe"
        case "automatic": return isWeb ? "sparkle.magnifyingglass" : "shield"
        case "always": return "globe"
        case "pureChat": return "lock"
        case "alwaysTasks": return "checkmark.shield"
        }
        return "globe"
    }

    Popup {
        id: popup
        objectName: button.isWeb ? "webSearchPopup" : "contextPopup"
        y: -implicitHeight - 6
        width: button.isWeb ? 300 : 310
        // Kept inside the window, however near its edge the button sits.
        margins: 8
        padding: 6
        background: Rectangle {
            radius: 12
            color: TindrelStyle.dark ? "#2a2b2e" : "#ffffff"
            border.width: 0.5
            border.color: TindrelStyle.quaternaryFill
        }
        contentItem: ColumnLayout {
            spacing: 6
            RowLayout {
                Layout.leftMargin: 12; Layout.rightMargin: 12; Layout.topMargin: 10; Layout.bottomMargin: 4
                spacing: 6
                TindrelText { text: button.isWeb ? qsTr("Web Search") : qsTr("This Conversation"); color: TindrelStyle.secondaryText; font.pixelSize: 13; font.weight: Font.DemiBold }
                TindrelSymbol {
                    visible: !button.isWeb
                    name: "info.circle"; size: 12; color: TindrelStyle.secondaryText
                    HoverHandler { id: infoHover }
                    // Names a profile and its host as stored: never read as markup.
                    ToolTip {
                        objectName: "privacyTip"
                        visible: infoHover.hovered
                        text: button.chat.privacyNote
                        contentItem: TindrelText { text: button.chat.privacyNote; wrapMode: Text.Wrap; width: Math.min(implicitWidth, 280); font.pixelSize: TindrelStyle.captionSize; color: TindrelStyle.primaryText }
                    }
                }
                Item { Layout.fillWidth: true }
            }
            Repeater {
                model: button.isWeb ? button.chat.webSearchModes : button.chat.contextModes
                AbstractButton {
                    id: row
                    required property var modelData
                    Layout.fillWidth: true
                    topPadding: 8; bottomPadding: 8
                    onClicked: {
                        if (button.isWeb) button.chat.webSearchModeRaw = modelData.raw
                        else button.chat.contextModeRaw = modelData.raw
                        popup.close()
                    }
                    background: Rectangle {
                        radius: 10
                        color: row.modelData.selected ? (TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(0, 0, 0, 0.055)) : "transparent"
                    }
                    // Plain geometry: the wrapping subtitle's height follows the fixed popup width.
                    contentItem: Item {
                        implicitHeight: texts.height
                        TindrelSymbol {
                            x: 12 + (22 - width) / 2
                            anchors.verticalCenter: parent.verticalCenter
                            name: button.symbolFor(row.modelData.raw, true); size: 15
                            color: row.modelData.selected ? TindrelStyle.primaryText : TindrelStyle.secondaryText
                        }
                        Column {
                            id: texts
                            x: 12 + 22 + 11
                            width: parent.width - x - 12 - 6 - 12
                            spacing: 2
                            Row {
                                spacing: 6
                                TindrelText { text: row.modelData.title; color: TindrelStyle.primaryText; font.pixelSize: 14; font.weight: Font.Medium }
                                Rectangle {
                                    visible: row.modelData.isDefault
                                    width: defaultText.implicitWidth + 12; height: defaultText.implicitHeight + 4
                                    radius: height / 2
                                    color: TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.07)
                                    TindrelText { id: defaultText; anchors.centerIn: parent; text: qsTr("Default"); font.pixelSize: 11; font.weight: Font.Medium; color: TindrelStyle.secondaryText }
                                }
                            }
                            TindrelText { width: parent.width; text: row.modelData.subtitle; wrapMode: Text.Wrap; font.pixelSize: 12; color: TindrelStyle.secondaryText }
                        }
                        TindrelSymbol {
                            visible: row.modelData.selected
                            anchors.right: parent.right; anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            name: "checkmark"; size: 12; color: TindrelStyle.primaryText
                        }
                    }
                }
            }
        }
    }
}
