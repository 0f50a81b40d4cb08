import QtQuick
import Tindrel.Profile

// The help card's sheet: the help centre on its own, opened at the row's category.
FocusScope {
    id: content
    /** The category to open at; empty for the centre's own start. */
    property string initialCategory
    signal close()

    HelpCenterView {
        anchors.fill: parent
        focus: true
        standalone: true
        initialCategory: content.initialCategory
        localeName: Qt.locale().name
        onDone: content.close()
    }
}
