import QtQuick
import QtQuick.Controls

// A context menu made the first time it opens. A Menu builds every one of its items when it is
// created, so a list whose rows each declared their own built all of them before its first frame.
// Declare it where the Menu itself would stand (beside the row's content, not inside a layout) and
// open it with the arguments Menu.popup takes; the menu's coordinates are those of that parent.
Item {
    id: lazy
    default property Component menu
    property Menu shown: null

    function popup() {
        if (!shown)
            shown = menu.createObject(lazy.parent)
        shown.popup.apply(shown, arguments)
    }
}
