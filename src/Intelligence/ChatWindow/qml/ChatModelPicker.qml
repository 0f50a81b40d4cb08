import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// The composer's capsule naming the active back-end, and its popup of every back-end the student
// can choose: the local model, the on-device model and each remote profile with its models and
// thinking levels.
ChatGlassButton {
    id: picker
    objectName: "modelPicker"
    property Item view
    property bool compact: false
    readonly property var chat: view.chat
    dark: view.isEffectiveDark
    round: false
    chevron: true
    title: compact ? chat.modelName : chat.modelName + "  " + chat.modelTag
    titleSize: 12
    tint: view.isEffectiveDark ? Qt.rgba(1, 1, 1, 0.84) : Qt.rgba(0, 0, 0, 0.84)
    help: qsTr("Switch AI Model or Import API")
    maximumTitleWidth: 200
    onClicked: popup.opened ? popup.close() : popup.open()

    Popup {
        id: popup
        objectName: "modelPickerPopup"
        y: -implicitHeight - 6
        width: 318
        // Kept inside the window, however near its edge the button sits.
        margins: 8
        padding: 10
        background: Rectangle {
            radius: 12
            color: TindrelStyle.dark ? "#2a2b2e" : "#ffffff"
            border.width: 0.5
            border.color: TindrelStyle.quaternaryFill
        }
        // Built only while shown: the choices' chip rows are laid out against the popup's width.
        contentItem: Loader {
            active: popup.visible
            sourceComponent: pickerContent
        }
    }
    Component {
        id: pickerContent
        ColumnLayout {
            spacing: 8
            readonly property bool dark: TindrelStyle.dark
            RowLayout {
                Layout.leftMargin: 8; Layout.rightMargin: 8; Layout.topMargin: 6
                TindrelText { text: qsTr("Models & Thinking"); color: TindrelStyle.secondaryText; font.pixelSize: 13; font.weight: Font.DemiBold }
                Item { Layout.fillWidth: true }
                AbstractButton {
                    objectName: "manageModels"
                    implicitWidth: manageText.implicitWidth; implicitHeight: manageText.implicitHeight + 4
                    onClicked: { popup.close(); picker.view.openModels() }
                    contentItem: TindrelText { id: manageText; text: qsTr("Manage…"); color: TindrelStyle.blue; font.pixelSize: 12; font.weight: Font.Medium }
                }
            }
            Flickable {
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(320, choices.implicitHeight)
                contentHeight: choices.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ColumnLayout {
                    id: choices
                    width: parent.width
                    spacing: 6
                    Repeater {
                        model: picker.chat.modelChoices
                        ColumnLayout {
                            id: choice
                            required property var modelData
                            required property int index
                            readonly property bool isProfile: modelData.kind === "profile"
                            readonly property bool selected: modelData.selected
                            Layout.fillWidth: true
                            spacing: 6
                            // One divider between the two fixed rows and the first remote profile.
                            Rectangle { visible: choice.isProfile && choice.index === 2; Layout.fillWidth: true; Layout.topMargin: 2; Layout.bottomMargin: 2; implicitHeight: 1; color: TindrelStyle.quaternaryFill }
                            Rectangle {
                                objectName: choice.isProfile ? "profileCard" : "modelOptionRow"
                                Layout.fillWidth: true
                                implicitHeight: card.implicitHeight + (choice.isProfile ? 20 : 0)
                                radius: 10
                                color: choice.isProfile
                                    ? Qt.rgba(TindrelStyle.primaryText.r, TindrelStyle.primaryText.g, TindrelStyle.primaryText.b,
                                              choice.selected ? (TindrelStyle.dark ? 0.1 : 0.07) : (TindrelStyle.dark ? 0.05 : 0.03))
                                    : choice.selected ? Qt.rgba(TindrelStyle.primaryText.r, TindrelStyle.primaryText.g, TindrelStyle.primaryText.b, TindrelStyle.dark ? 0.1 : 0.055)
                                    : "transparent"
                                ColumnLayout {
                                    id: card
                                    x: choice.isProfile ? 10 : 0
                                    y: x
                                    width: parent.width - 2 * x
                                    spacing: 8
                                    AbstractButton {
                                        objectName: "choiceButton"
                                        Layout.fillWidth: true
                                        implicitHeight: optionRow.implicitHeight + (choice.isProfile ? 0 : 14)
                                        onClicked: {
                                            picker.chat.chooseBackend(choice.modelData.kind, choice.modelData.id || "")
                                            if (!choice.isProfile || choice.modelData.closesOnPick)
                                                popup.close()
                                        }
                                        contentItem: Item {
                                            RowLayout {
                                                id: optionRow
                                                anchors.fill: parent
                                                anchors.leftMargin: choice.isProfile ? 0 : 10; anchors.rightMargin: anchors.leftMargin
                                                spacing: choice.isProfile ? 8 : 10
                                                TindrelSymbol {
                                                    Layout.preferredWidth: choice.isProfile ? 13 : 20
                                                    name: choice.isProfile ? "cloud" : choice.modelData.kind === "local" ? "cpu" : "apple.intelligence"
                                                    size: choice.isProfile ? 13 : 14
                                                    color: choice.selected ? TindrelStyle.blue : TindrelStyle.secondaryText
                                                }
                                                ColumnLayout {
                                                    Layout.fillWidth: true
                                                    spacing: choice.isProfile ? 1 : 1.5
                                                    TindrelText { Layout.fillWidth: true; text: choice.modelData.title; elide: Text.ElideRight; color: TindrelStyle.primaryText; font.pixelSize: 13; font.weight: choice.isProfile ? Font.DemiBold : Font.Medium }
                                                    TindrelText { Layout.fillWidth: true; text: choice.modelData.subtitle; elide: Text.ElideRight; color: TindrelStyle.secondaryText; font.pixelSize: 11 }
                                                }
                                                TindrelSymbol { visible: choice.selected; name: "checkmark"; size: 11.5; color: TindrelStyle.blue }
                                            }
                                        }
                                    }
                                    Flickable {
                                        visible: choice.isProfile && (choice.modelData.models || []).length > 0
                                        Layout.fillWidth: true
                                        implicitHeight: modelChips.implicitHeight
                                        contentWidth: modelChips.implicitWidth
                                        flickableDirection: Flickable.HorizontalFlick
                                        boundsBehavior: Flickable.StopAtBounds
                                        clip: true
                                        Row {
                                            id: modelChips
                                            spacing: 6
                                            Repeater {
                                                model: choice.modelData.models || []
                                                AbstractButton {
                                                    id: modelChip
                                                    objectName: "modelChip"
                                                    required property var modelData
                                                    implicitWidth: chipText.implicitWidth + 18; implicitHeight: chipText.implicitHeight + 8
                                                    onClicked: picker.chat.chooseProfileModel(choice.modelData.id, modelData.id)
                                                    background: Rectangle { radius: height / 2; color: modelChip.modelData.highlighted ? TindrelStyle.blue : Qt.rgba(TindrelStyle.primaryText.r, TindrelStyle.primaryText.g, TindrelStyle.primaryText.b, TindrelStyle.dark ? 0.12 : 0.08) }
                                                    contentItem: TindrelText { id: chipText; text: modelChip.modelData.title; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter; font.pixelSize: 11; font.weight: Font.Medium; color: modelChip.modelData.highlighted ? "white" : Qt.rgba(TindrelStyle.primaryText.r, TindrelStyle.primaryText.g, TindrelStyle.primaryText.b, 0.85) }
                                                }
                                            }
                                        }
                                    }
                                    RowLayout {
                                        visible: choice.isProfile && (choice.modelData.thinking || []).length > 0
                                        Layout.fillWidth: true
                                        spacing: 5
                                        TindrelSymbol { name: "brain.head.profile"; size: 11; color: TindrelStyle.secondaryText }
                                        Repeater {
                                            model: choice.modelData.thinking || []
                                            AbstractButton {
                                                id: levelChip
                                                objectName: "thinkingChip"
                                                required property var modelData
                                                implicitWidth: levelText.implicitWidth + 16; implicitHeight: levelText.implicitHeight + 7
                                                onClicked: picker.chat.chooseProfileThinking(choice.modelData.id, modelData.id)
                                                background: Rectangle { radius: height / 2; color: levelChip.modelData.highlighted ? Qt.rgba(TindrelStyle.blue.r, TindrelStyle.blue.g, TindrelStyle.blue.b, 0.9) : Qt.rgba(TindrelStyle.primaryText.r, TindrelStyle.primaryText.g, TindrelStyle.primaryText.b, TindrelStyle.dark ? 0.1 : 0.06) }
                                                contentItem: TindrelText { id: levelText; text: levelChip.modelData.title; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter; font.pixelSize: 11; font.weight: Font.Medium; color: levelChip.modelData.highlighted ? "white" : TindrelStyle.secondaryText }
                                            }
                                        }
                                        Item { Layout.fillWidth: true }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
