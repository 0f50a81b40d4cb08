import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// A menu row that shows its action's shortcut at the trailing edge and looks disabled when it is.
MenuItem {
    id: item
    readonly property string shortcutText: action ? ShortcutText.of(action.shortcut) : ""

    implicitWidth: Math.max(220, contentItem.implicitWidth + leftPadding + rightPadding)
    Accessible.description: shortcutText
    // Its menus hold no submenus and no checkable rows. The style's arrow and check mark are
    // pictures, and the first picture a start loads opens every image format Qt has.
    arrow: null
    indicator: null

    contentItem: RowLayout {
        spacing: 24
        opacity: item.enabled ? 1 : 0.4
        Text {
            Layout.fillWidth: true
            text: item.text.replace("&", "")
            textFormat: Text.PlainText
            color: item.highlighted ? item.palette.highlightedText : item.palette.windowText
            font: item.font
            elide: Text.ElideRight
        }
        Text {
            visible: item.shortcutText.length > 0
            text: item.shortcutText
            textFormat: Text.PlainText
            color: item.highlighted ? item.palette.highlightedText : item.palette.windowText
            opacity: 0.6
            font: item.font
        }
    }
}
