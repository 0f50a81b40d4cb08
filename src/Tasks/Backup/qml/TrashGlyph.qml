import QtQuick

// A small trash can drawn in the label colour (no symbol font is assumed on the desktop).
Item {
    id: glyph
    property color color: "black"
    implicitWidth: 12
    implicitHeight: 14

    Rectangle { x: 4; y: 0; width: 4; height: 2; color: glyph.color }
    Rectangle { x: 0; y: 2; width: 12; height: 2; radius: 1; color: glyph.color }
    Rectangle {
        x: 1.5; y: 5; width: 9; height: 9; radius: 1.5
        color: "transparent"; border.color: glyph.color; border.width: 1.5
    }
    Rectangle { x: 5.25; y: 7; width: 1.5; height: 5; color: glyph.color }
}
