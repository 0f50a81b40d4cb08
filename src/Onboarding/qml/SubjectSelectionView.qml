import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Theme
import Tindrel.Onboarding

// "Choose Subjects": by hand with the pickers, or by importing from the school site; "Finish"
// enters the learning space.
Item {
    id: page

    property alias store: viewModel.store
    readonly property alias viewModel: viewModel

    // The courses the school import saved are read from the task services when the curriculum is switched.
    SubjectSelectionState { id: viewModel; services: TaskServices }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: column
            x: 20
            y: 28
            width: scroller.width - 40
            spacing: 22

            Column {
                Layout.fillWidth: true
                spacing: 10
                TindrelText { text: qsTr("Choose Subjects"); font.pixelSize: 32; font.bold: true }
                TindrelText {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: qsTr("Select what you are studying now.")
                    font.pixelSize: TindrelStyle.calloutSize + 1
                    color: TindrelStyle.secondaryText
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                OnboardingSubjectMethod {
                    objectName: "importMethod"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    title: qsTr("Import from ManageBac")
                    subtitle: qsTr("Read courses and tasks")
                    symbol: "building.columns.fill"
                    tint: TindrelStyle.blue
                    onClicked: viewModel.importFromManageBac()
                }
                OnboardingSubjectMethod {
                    objectName: "manualMethod"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    title: qsTr("Choose Manually")
                    subtitle: qsTr("Select subjects below")
                    symbol: "hand.tap.fill"
                    tint: Theme.dark ? viewModel.tintDark : viewModel.tintLight
                    onClicked: viewModel.chooseManually()
                }
            }

            TindrelText { text: qsTr("Subjects"); font.pixelSize: TindrelStyle.headlineSize + 2; font.bold: true }

            GlassPanel {
                Layout.fillWidth: true
                padding: 20
                cornerRadius: 28
                Column {
                    width: parent.width
                    spacing: 16
                    RowLayout {
                        width: parent.width
                        TindrelSymbol { name: viewModel.curriculumSymbol; size: 18; color: Theme.dark ? viewModel.tintDark : viewModel.tintLight }
                        TindrelText { text: viewModel.curriculumTitle; font.pixelSize: TindrelStyle.headlineSize + 1; font.bold: true }
                        Item { Layout.fillWidth: true }
                        TindrelText {
                            text: viewModel.curriculumBadge
                            font.pixelSize: TindrelStyle.captionSize
                            font.bold: true
                            color: Theme.dark ? viewModel.tintDark : viewModel.tintLight
                        }
                    }
                    SubjectPicker {
                        objectName: "subjectPicker"
                        width: parent.width
                        curriculum: viewModel.curriculum
                        selectedSubjects: viewModel.selectedSubjects
                        customSubjects: viewModel.customSubjects
                        onToggled: title => viewModel.toggleSubject(title)
                        onCustomEntryAdded: title => viewModel.addCustomSubject(title)
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 12
                TindrelText { text: qsTr("Extra Learning"); font.pixelSize: TindrelStyle.headlineSize + 2; font.bold: true }
                ExtraLearningPicker {
                    Layout.fillWidth: true
                    selectedActivities: viewModel.selectedExtraLearning
                    customActivities: viewModel.customExtraLearning
                    onToggled: title => viewModel.toggleExtraLearning(title)
                    onCustomEntryAdded: title => viewModel.addCustomExtraLearning(title)
                }
            }

            TindrelPrimaryButton {
                objectName: "onboardingContinue"
                Layout.fillWidth: true
                title: qsTr("Finish")
                systemImage: "sparkles"
                isDisabled: !viewModel.canFinish
                onClicked: viewModel.finish()
            }
        }
    }

    ManageBacConnectionSheet {
        id: sheet
        objectName: "connectionSheet"
        store: page.store
        visible: viewModel.isShowingConnectionSheet
        onCancelled: viewModel.cancelImport()
        onCompleted: (curriculum, confidence) => viewModel.completeImport(curriculum, confidence)
    }

    Popup {
        objectName: "curriculumSuggestion"
        anchors.centerIn: parent
        modal: true
        visible: viewModel.isShowingCurriculumSuggestion
        closePolicy: Popup.NoAutoClose
        width: Math.min(440, page.width - 40)
        height: suggestion.implicitHeight + 48
        padding: 24
        background: Rectangle {
            radius: 14
            color: TindrelStyle.controlBackground
            border.color: TindrelStyle.controlStroke
        }

        ColumnLayout {
            id: suggestion
            width: parent.width
            spacing: 12
            TindrelText { text: qsTr("Update Curriculum?"); font.pixelSize: TindrelStyle.title3Size; font.bold: true }
            TindrelText {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: qsTr("ManageBac suggests a different curriculum. Review the suggestion before changing your Tindrel learning space.")
                color: TindrelStyle.secondaryText
            }
            Button {
                Layout.fillWidth: true
                text: viewModel.switchCurriculumLabel
                onClicked: viewModel.switchCurriculum()
            }
            Button {
                Layout.fillWidth: true
                text: qsTr("Keep Current Curriculum")
                onClicked: viewModel.keepCurriculum()
            }
        }
    }
}
