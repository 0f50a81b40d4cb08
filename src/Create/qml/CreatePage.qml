import QtQuick
import QtQuick.Controls
import Tindrel.Components

// The root of a creation screen: the standard controls inside it take the palette of the
// application window it shows in rather than the desktop's.
Control {
    id: page
    padding: 0
    TindrelWindowPalette { item: page }
}
