import QtQuick
import QtQuick.Controls

ApplicationWindow {
    id: window
    objectName: "main"
    title: qsTr("Tindrel")
    width: 1180
    height: 760
    visible: true
}
