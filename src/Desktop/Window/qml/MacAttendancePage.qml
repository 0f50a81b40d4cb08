import QtQuick
import Tindrel.Components
import Tindrel.ManageBac.Pages

// The Attendance page: the school attendance one week at a time.
Rectangle {
    property var store
    readonly property alias attendance: view
    color: TindrelStyle.windowBackground

    AttendanceView { id: view; anchors.fill: parent }
}
