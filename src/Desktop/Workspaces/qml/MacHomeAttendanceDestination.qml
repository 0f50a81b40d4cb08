import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.ManageBac.Pages
import Tindrel.Tasks.Detail

// The attendance page pushed onto the Home page's stack by the attendance card's link; read when
// it is pushed.
Item {
    id: destination
    objectName: "attendanceDestination"

    TindrelBackground {}
    TaskDetailNavigationBar {
        id: attendanceBar
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTr("Attendance")
        onBack: destination.StackView.view.pop()
    }
    AttendanceView {
        anchors.top: attendanceBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
    Keys.onEscapePressed: destination.StackView.view.pop()
}
