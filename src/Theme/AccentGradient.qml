import QtQuick
import Tindrel.Theme

// The accent gradient, blue to green from the leading to the trailing edge.
Gradient {
    property ThemeColors colors: Theme
    property bool mirrored: false

    orientation: Gradient.Horizontal
    GradientStop { position: 0; color: mirrored ? colors.accentEnd : colors.accentStart }
    GradientStop { position: 1; color: mirrored ? colors.accentStart : colors.accentEnd }
}
