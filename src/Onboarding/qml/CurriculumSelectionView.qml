import QtQuick
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Theme
import Tindrel.Onboarding

// "Choose Curriculum": one card per curriculum, selected in the store at once, and "Continue".
Item {
    id: page

    property alias store: viewModel.store
    readonly property alias viewModel: viewModel

    CurriculumSelectionState { id: viewModel }

    // Centred in the window, at most 600 wide: a layout hands its extra height to the spacers in
    // proportion to their preferred heights, so both prefer the same and the content stays centred.
    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: Math.max(0, (parent.width - 600) / 2)
        anchors.rightMargin: anchors.leftMargin
        spacing: 22

        Item { objectName: "topSpace"; Layout.fillHeight: true; Layout.minimumHeight: 28; Layout.preferredHeight: 28 }

        // A positioner, not a layout: wrapped texts in a layout keep the height of their first pass.
        Column {
            objectName: "header"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            spacing: 10
            TindrelText {
                width: parent.width
                wrapMode: Text.Wrap
                text: qsTr("Choose Curriculum")
                font.pixelSize: 32
                font.bold: true
            }
            TindrelText {
                width: parent.width
                wrapMode: Text.Wrap
                text: qsTr("You can change this later.")
                font.pixelSize: TindrelStyle.calloutSize + 1
                color: TindrelStyle.secondaryText
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            spacing: 14
            Repeater {
                model: viewModel.cards
                CurriculumCard {
                    objectName: "curriculumCard_" + modelData.curriculum
                    Layout.fillWidth: true
                    curriculum: modelData
                    onClicked: viewModel.select(modelData.curriculum)
                }
            }
        }

        Item { objectName: "bottomSpace"; Layout.fillHeight: true; Layout.preferredHeight: 28 }

        TindrelPrimaryButton {
            objectName: "onboardingContinue"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 22
            title: qsTr("Continue")
            systemImage: "arrow.right"
            onClicked: viewModel.continueToSubjects()
        }
    }
}
