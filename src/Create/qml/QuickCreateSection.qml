import QtQuick
import Tindrel.Components

// A section of the quick entry's form: an optional header over a grouped panel.
Column {
    id: root
    property string header
    default property alias content: body.data
    spacing: 6

    TindrelFieldLabel { visible: root.header.length > 0; leftPadding: 4; text: root.header }
    GlassPanel {
        width: root.width
        height: body.height + 28
        padding: 14
        cornerRadius: 14
        Column {
            id: body
            width: root.width - 28
            spacing: 10
        }
    }
}
