import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.Create

// A page pushed over the edit form (reminders, repeat): a bar back to the form over its content.
Item {
    id: page
    property alias title: pageBar.title
    property alias page: holder.sourceComponent

    TindrelBackground {}
    CreateNavigationBar {
        id: pageBar
        objectName: "editorBar"
        x: 12
        width: parent.width - 24
        onBackRequested: page.StackView.view.pop()
    }
    Loader { id: holder; anchors.fill: parent; anchors.topMargin: pageBar.height }
}
