import QtQuick
import Tindrel.Profile

// The Help Center sheet's content: the standalone help centre, opened at a category or at its start.
FocusScope {
    id: content
    /** The category to open at; empty for the centre's own start. */
    property string initialCategory
    signal close()

    HelpCenterView {
        objectName: "helpCenter"
        anchors.fill: parent
        focus: true
        standalone: true
        initialCategory: content.initialCategory
        onDone: content.close()
    }
}
