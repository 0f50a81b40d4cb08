import QtQuick

// A shipped symbol by name, drawn in one colour.
Image {
    id: root
    property string name
    property color color: TindrelStyle.ink
    property real size: 16

    width: size
    height: size
    sourceSize: Qt.size(Math.ceil(size * 2), Math.ceil(size * 2))
    source: name.length > 0 ? Symbols.image(name, color) : ""
    fillMode: Image.PreserveAspectFit
    smooth: true
    Accessible.ignored: true
}
