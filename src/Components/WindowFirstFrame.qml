import QtQuick

// Turns `drawn` true once the window it follows (`target`, none until it is given one) has shown
// a frame, then stops listening.
Connections {
    property bool drawn: false
    target: null
    enabled: !drawn
    function onFrameSwapped() {
        drawn = true
    }
}
