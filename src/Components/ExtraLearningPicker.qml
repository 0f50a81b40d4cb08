import QtQuick
import Tindrel.Components

// The extra-learning chips: the built-in activities, the student's own ones, and the "Other"
// chip that asks for a new one. The shell performs the store's operations on the signals.
Item {
    id: root
    property var activities: SubjectCatalogue.extraLearning
    property var selectedActivities: []
    property var customActivities: []
    property real minimumColumnWidth: 136
    property real columnSpacing: 12
    readonly property alias dialog: dialog
    readonly property alias model: chipModel
    signal toggled(string title)
    signal customEntryAdded(string title)

    implicitHeight: grid.implicitHeight
    implicitWidth: 3 * minimumColumnWidth + 2 * columnSpacing

    ChipPickerModel {
        id: chipModel
        kind: ChipPickerModel.ExtraLearning
        catalogue: root.activities
        customTitles: root.customActivities
        selectedTitles: root.selectedActivities
    }

    ChipGrid {
        id: grid
        anchors.left: parent.left
        anchors.right: parent.right
        chips: chipModel.chips
        minimumColumnWidth: root.minimumColumnWidth
        columnSpacing: root.columnSpacing
        onChipClicked: chip => {
            if (chip.other)
                dialog.open()
            else
                root.toggled(chip.title)
        }
    }

    CustomEntryDialog {
        id: dialog
        title: qsTr("Custom Extra Learning")
        placeholder: qsTr("For example: Art Portfolio")
        message: qsTr("Enter an item to add to your learning space.")
        onAdded: text => root.customEntryAdded(text)
    }
}
