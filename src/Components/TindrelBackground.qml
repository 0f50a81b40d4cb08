import QtQuick

// The full-window background behind whole pages: the window colour of the appearance. The
// background style and accent are accepted from the shell's appearance settings and do not
// change what is drawn.
Rectangle {
    property string backgroundStyle: "aurora"
    property color accent: TindrelStyle.blue
    anchors.fill: parent
    color: TindrelStyle.windowBackground
}
