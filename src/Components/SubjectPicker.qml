import QtQuick
import Tindrel.Components

// The subject chips of a curriculum: its catalogue, the student's own subjects and the
// "Other Subject" chip that asks for a new one. The shell binds the store's values and performs
// the store's operations on `toggled` and `customEntryAdded`.
Item {
    id: root
    property string curriculum: "ib"
    property var catalogue: SubjectCatalogue.subjects(curriculum)
    property var requiredSubjects: SubjectCatalogue.requiredSubjects(curriculum)
    property var selectedSubjects: []
    property var customSubjects: []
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
        kind: ChipPickerModel.Subjects
        catalogue: root.catalogue
        customTitles: root.customSubjects
        selectedTitles: root.selectedSubjects
        lockedTitles: root.requiredSubjects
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
        title: qsTr("Custom Subject")
        placeholder: qsTr("For example: Astronomy")
        message: qsTr("Enter a subject name to add to your subject list.")
        onAdded: text => root.customEntryAdded(text)
    }
}
