import QtQuick
import Tindrel.Components

// A shipped symbol by name ("checkmark.seal.fill"), drawn in one colour; unknown names draw the
// fallback symbol.
SymbolImage {
    property real size: 16
    color: TindrelStyle.ink
    width: size
    height: size
    Accessible.ignored: true
}
