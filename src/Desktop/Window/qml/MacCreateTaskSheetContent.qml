import QtQuick
import Tindrel.Create

// The New Task sheet's content: the creation screens on their own navigation stack.
FocusScope {
    id: content
    property var store
    /** The student closed the sheet without creating. */
    signal close()
    /** A task was created: the window shows the Tasks page. */
    signal complete()

    CreateTaskSheet {
        anchors.fill: parent
        focus: true
        store: content.store
        onCloseRequested: content.close()
        onCompleted: content.complete()
    }
}
