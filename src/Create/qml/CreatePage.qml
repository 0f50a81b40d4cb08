import QtQuick
import QtQuick.Controls
import Tindrel.Components

// The root of a creation screen: the standard controls inside it take the palette of the
// application's appearance rather than the desktop's.
Control {
    padding: 0
    palette.window: TindrelStyle.windowBackground
    palette.windowText: TindrelStyle.ink
    palette.base: TindrelStyle.controlBackground
    palette.alternateBase: TindrelStyle.windowBackground
    palette.text: TindrelStyle.ink
    palette.button: TindrelStyle.dark ? "#3a3a3c" : "#ffffff"
    palette.buttonText: TindrelStyle.ink
    palette.brightText: "#ffffff"
    palette.highlight: TindrelStyle.blue
    palette.highlightedText: TindrelStyle.onAccent
    palette.light: TindrelStyle.dark ? "#48484a" : "#ffffff"
    palette.midlight: TindrelStyle.dark ? "#3a3a3c" : "#f2f2f2"
    palette.mid: TindrelStyle.dark ? "#2c2c2e" : "#d0d0d0"
    palette.dark: TindrelStyle.dark ? "#1c1c1e" : "#a0a0a0"
    palette.shadow: "#000000"
    palette.toolTipBase: TindrelStyle.controlBackground
    palette.toolTipText: TindrelStyle.ink
}
