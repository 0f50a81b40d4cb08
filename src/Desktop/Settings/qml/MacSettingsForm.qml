import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// One tab's grouped form: its sections stacked with the platform's padding, scrolling when long.
ScrollView {
    id: form

    default property alias sections: column.data

    contentWidth: availableWidth
    clip: true

    ColumnLayout {
        id: column
        width: form.availableWidth
        spacing: 16

        Item { implicitHeight: 4 }
    }
}
