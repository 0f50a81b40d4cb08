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
    tint: view.isEffectiveDark ? Qt.rgba(1, 1, 1, 0.84) : Qt.rgba(0, 0, 0, 0.84)
    help: qsTr("Switch AI Model or Import API")
    maximumTitleWidth: 130
    onClicked: popup.opened ? popup.close() : popup.open()

    Popup {
        id: popup
        objectName: "modelPickerPopup"
        y: -implicitHeight - 6
        width: 318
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
            RowLayout {
                Layout.leftMargin: 8; Layout.rightMargin: 8; Layout.topMargin: 6
                TindrelText { text: qsTr("Models & Thinking"); color: TindrelStyle.secondaryText; font.pixelSize: 13; font.weight: Font.DemiBold }
                Item { Layout.fillWidth: true }
                Button { flat: true; text: qsTr("Manage…"); font.pixelSize: 12; onClicked: { popup.close(); picker.view.openModels() } }
            }
            ScrollView {
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(320, choices.implicitHeight)
                clip: true
                ColumnLayout {
                    id: choices
                    width: popup.availableWidth
                    spacing: 6
                    Repeater {
                        model: picker.chat.modelChoices
                        ColumnLayout {
                            id: choice
                            required property var modelData
                            readonly property bool isProfile: modelData.kind === "profile"
                            Layout.fillWidth: true
                            spacing: 8
                            Rectangle { visible: choice.isProfile && choice.modelData === picker.chat.modelChoices[2]; Layout.fillWidth: true; implicitHeight: 1; color: TindrelStyle.quaternaryFill }
                            AbstractButton {
                                Layout.fillWidth: true
                                implicitHeight: optionRow.implicitHeight + 14
                                onClicked: {
                                    picker.chat.chooseBackend(choice.modelData.kind, choice.modelData.id || "")
                                    if (!choice.isProfile || choice.modelData.closesOnPick)
                                        popup.close()
                                }
                                background: Rectangle {
                                    radius: 10
                                    color: choice.modelData.selected ? (TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(0, 0, 0, 0.055)) : "transparent"
                                }
                                contentItem: RowLayout {
                                    id: optionRow
                                    anchors.fill: parent
                                    anchors.leftMargin: 10; anchors.rightMargin: 10
                                    spacing: 10
                                    TindrelSymbol { name: choice.isProfile ? "globe" : choice.modelData.kind === "local" ? "speedometer" : "sparkles"; size: 14; color: choice.modelData.selected ? TindrelStyle.blue : TindrelStyle.secondaryText; Layout.preferredWidth: 20 }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 1.5
                                        TindrelText { Layout.fillWidth: true; text: choice.modelData.title; elide: Text.ElideRight; color: TindrelStyle.primaryText; font.pixelSize: 13; font.weight: Font.Medium }
                                        TindrelText { Layout.fillWidth: true; text: choice.modelData.subtitle; elide: Text.ElideRight; color: TindrelStyle.secondaryText; font.pixelSize: 11 }
                                    }
                                    TindrelSymbol { visible: choice.modelData.selected; name: "checkmark"; size: 11.5; color: TindrelStyle.blue }
                                }
                            }
                            Flow {
                                visible: choice.isProfile && (choice.modelData.models || []).length > 0
                                Layout.fillWidth: true
                                Layout.leftMargin: 10
                                spacing: 6
                                Repeater {
                                    model: choice.modelData.models || []
                                    AbstractButton {
                                        id: modelChip
                                        required property var modelData
                                        implicitWidth: chipText.implicitWidth + 18; implicitHeight: chipText.implicitHeight + 8
                                        onClicked: picker.chat.chooseProfileModel(choice.modelData.id, modelData.id)
                                        background: Rectangle { radius: height / 2; color: modelChip.modelData.highlighted ? TindrelStyle.blue : (TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.08)) }
                                        contentItem: TindrelText { id: chipText; text: modelChip.modelData.title; horizontalAlignment: Text.AlignHCenter; font.pixelSize: 11; font.weight: Font.Medium; color: modelChip.modelData.highlighted ? "white" : TindrelStyle.primaryText }
                                    }
                                }
                            }
                            Flow {
                                visible: choice.isProfile && (choice.modelData.thinking || []).length > 0
                                Layout.fillWidth: true
                                Layout.leftMargin: 10
                                spacing: 5
                                Repeater {
                                    model: choice.modelData.thinking || []
                                    AbstractButton {
                                        id: levelChip
                                        required property var modelData
                                        implicitWidth: levelText.implicitWidth + 16; implicitHeight: levelText.implicitHeight + 7
                                        onClicked: picker.chat.chooseProfileThinking(choice.modelData.id, modelData.id)
                                        background: Rectangle { radius: height / 2; color: levelChip.modelData.highlighted ? Qt.rgba(TindrelStyle.blue.r, TindrelStyle.blue.g, TindrelStyle.blue.b, 0.9) : (TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(0, 0, 0, 0.06)) }
                                        contentItem: TindrelText { id: levelText; text: levelChip.modelData.title; horizontalAlignment: Text.AlignHCenter; font.pixelSize: 11; font.weight: Font.Medium; color: levelChip.modelData.highlighted ? "white" : TindrelStyle.secondaryText }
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
