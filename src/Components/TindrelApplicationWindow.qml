import QtQuick
import QtQuick.Controls

// A top-level window of the application in the one palette every window shares. The standard
// controls inside it take their colours from it, and so do the popups and dialogs they open,
// which read the window's palette rather than the item's that opened them. A disabled control
// shows its text and frame dimmed; without its own group it would keep the enabled colours.
ApplicationWindow {
    /** Selections, focused fields and default buttons: the student's curriculum tint where known. */
    property color accent: TindrelStyle.blue
    property color windowBackground: TindrelStyle.windowBackground

    readonly property color disabledText: TindrelStyle.dark ? "#6E6E73" : "#A8A8AD"

    color: windowBackground
    palette.window: windowBackground
    palette.windowText: TindrelStyle.ink
    palette.text: TindrelStyle.ink
    palette.buttonText: TindrelStyle.ink
    palette.base: TindrelStyle.controlBackground
    palette.button: TindrelStyle.dark ? "#3A3B3E" : "#F6F6F7"
    palette.mid: TindrelStyle.dark ? "#55565A" : "#C8C8CC"
    palette.light: TindrelStyle.dark ? "#4A4B4F" : "#FFFFFF"
    palette.dark: TindrelStyle.dark ? "#121214" : "#A0A0A5"
    palette.placeholderText: TindrelStyle.dark ? "#8E8E93" : "#8A8A8E"
    palette.highlight: accent
    palette.highlightedText: TindrelStyle.onAccent
    palette.toolTipBase: TindrelStyle.controlBackground
    palette.toolTipText: TindrelStyle.ink
    palette.disabled.windowText: disabledText
    palette.disabled.text: disabledText
    palette.disabled.buttonText: disabledText
    palette.disabled.highlight: TindrelStyle.dark ? "#48484A" : "#D1D1D6"
    palette.disabled.highlightedText: disabledText
}
