import QtQuick
import Tindrel.Components

Rectangle {
    implicitHeight: 1
    color: TindrelStyle.quaternaryFill
}
