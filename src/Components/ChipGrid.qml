import QtQuick

// Chips in adaptive columns of at least `minimumColumnWidth`, 12 points between rows.
Grid {
    id: root
    property var chips: []
    property real minimumColumnWidth: 136
    signal chipClicked(var chip)

    columns: Math.max(1, Math.floor((width + columnSpacing) / (minimumColumnWidth + columnSpacing)))
    columnSpacing: 12
    rowSpacing: 12
    readonly property real cellWidth: (width - (columns - 1) * columnSpacing) / columns

    Repeater {
        model: root.chips
        delegate: SelectableChip {
            required property var modelData
            width: root.cellWidth
            title: modelData.displayName
            isSelected: modelData.selected
            isLocked: modelData.locked
            onClicked: root.chipClicked(modelData)
        }
    }
}
