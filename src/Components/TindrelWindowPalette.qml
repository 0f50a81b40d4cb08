import QtQuick
import QtQuick.Controls

// Gives `item` the palette of the application window it shows in, rather than that of the form
// around it, and keeps it through a light/dark switch: a palette handed over is copied once, so
// the window's is handed over again each time it changes. Outside an application window the item
// keeps the palette it inherits.
Binding {
    id: binding
    required property Item item
    readonly property ApplicationWindow window: item.ApplicationWindow.window

    target: item
    property: "palette"
    when: binding.window !== null
    // Never null, which the item refuses, while the window goes away before it.
    value: binding.window ? binding.window.palette : binding.parting
    readonly property Palette parting: Palette {}
    restoreMode: Binding.RestoreNone
}
