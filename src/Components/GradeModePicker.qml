import QtQuick
import Tindrel.Components

// The grade display-mode switch: symbol segments over the offered modes.
MacModePicker {
    property var modes: GradeModes.all
    values: modes
    title: qsTr("Grade Display")
    label: function (mode) { return GradeModes.title(mode) }
    symbol: function (mode) { return GradeModes.symbol(mode) }
}
