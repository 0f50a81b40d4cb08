import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Theme
import Tindrel.Onboarding

// "What should we call you?": the name field, focused from the start, and "Continue".
Item {
    id: page

    property alias store: viewModel.store
    readonly property alias viewModel: viewModel

    UserNameEntryState { id: viewModel }

    // Centred in the window, at most 560 wide: a layout hands its extra height to the spacers in
    // proportion to their preferred heights, so both prefer the same and the content stays centred.
    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: Math.max(0, (parent.width - 600) / 2)
        anchors.rightMargin: anchors.leftMargin
        spacing: 28

        Item { objectName: "topSpace"; Layout.fillHeight: true; Layout.minimumHeight: 52; Layout.preferredHeight: 52 }

        // A positioner, not a layout: wrapped texts in a layout keep the height of their first pass.
        Column {
            objectName: "header"
            Layout.fillWidth: true
            Layout.leftMargin: 28
            Layout.rightMargin: 28
            spacing: 14
            TindrelLogoMark { size: 72; anchors.horizontalCenter: parent.horizontalCenter }
            Column {
                width: parent.width
                spacing: 8
                TindrelText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTr("What should we call you?")
                    font.pixelSize: 26
                    font.bold: true
                }
                TindrelText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTr("This name will appear on your home page.")
                    font.pixelSize: TindrelStyle.calloutSize + 1
                    color: TindrelStyle.secondaryText
                }
            }
        }

        GlassPanel {
            objectName: "namePanel"
            Layout.fillWidth: true
            Layout.maximumWidth: 560
            Layout.alignment: Qt.AlignHCenter
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            padding: 18
            cornerRadius: 28

            TextField {
                id: field
                objectName: "nameField"
                width: parent.width
                leftPadding: 2
                rightPadding: 2
                implicitHeight: 44
                placeholderText: qsTr("Your name")
                text: viewModel.nameDraft
                onTextEdited: viewModel.nameDraft = text
                font.pixelSize: TindrelStyle.title3Size + 3
                font.weight: Font.DemiBold
                color: TindrelStyle.ink
                placeholderTextColor: TindrelStyle.secondaryText
                background: null
                focus: true
                Component.onCompleted: forceActiveFocus()
                onAccepted: viewModel.continueToCurriculum()
            }
        }

        Item { objectName: "bottomSpace"; Layout.fillHeight: true; Layout.preferredHeight: 52 }

        TindrelPrimaryButton {
            objectName: "onboardingContinue"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 22
            title: qsTr("Continue")
            systemImage: "arrow.right"
            isDisabled: !viewModel.canContinue
            onClicked: viewModel.continueToCurriculum()
        }
    }
}
