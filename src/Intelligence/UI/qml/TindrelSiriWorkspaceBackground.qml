import QtQuick
import Tindrel.Components

// The full-window background of the AI screens.
Rectangle {
    color: TindrelStyle.windowBackground
}
