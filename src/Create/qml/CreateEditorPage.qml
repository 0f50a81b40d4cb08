import QtQuick
import QtQuick.Controls
import Tindrel.Components

// A page the full form pushes on the creation stack (reminders, repeat): a bar back to the form
// over the editor, which writes every change into the form at once.
CreatePage {
    id: page
    property alias title: pageBar.title
    property alias page: holder.sourceComponent
    readonly property alias editorPage: holder.item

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
