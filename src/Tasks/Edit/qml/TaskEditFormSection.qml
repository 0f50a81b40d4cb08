import QtQuick
import Tindrel.Components

// One section of the edit form: a plain header over a glass card holding the section's rows.
Column {
    id: root
    property string title
    default property alias rows: body.data
    spacing: 8

    TindrelFieldLabel {
        x: 4
        text: root.title
        Accessible.role: Accessible.Heading
    }
    GlassPanel {
        id: card
        width: root.width
        height: body.height + 40
        padding: 20
        cornerRadius: 28
        interactive: false

        Column {
            id: body
            width: card.width - 40
            spacing: 14
        }
    }
}
