import QtQuick
import Tindrel.Components

// The AI settings page: back-end choice, local models, remote profiles, web-search keys and,
// when `showsPriorityMode`, the priority mode.
Item {
    property bool showsPriorityMode: true
    implicitWidth: 600
    implicitHeight: 480
}
