import QtQuick
import QtQuick.Layouts
import Tindrel.Components

// The bottom bar of an AI sheet: a divider over the leading content at the left and the trailing
// content at the right, on one line when both fit at least 12 points apart, else on two lines
// with the trailing content right-aligned below.
ColumnLayout {
    id: bar
    default property alias trailing: trailingRow.data
    property alias leading: leadingRow.data
    readonly property bool stacked: width > 0 && leadingRow.implicitWidth + trailingRow.implicitWidth + 12 + 40 > width
    spacing: 0

    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: TindrelStyle.quaternaryFill }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: grid.implicitHeight + 24
        color: TindrelStyle.regularMaterial
        GridLayout {
            id: grid
            anchors.fill: parent
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            anchors.topMargin: 12
            anchors.bottomMargin: 12
            columns: bar.stacked ? 1 : 3
            rowSpacing: 10
            columnSpacing: 0
            RowLayout { id: leadingRow; spacing: 12; Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter }
            Item { visible: !bar.stacked; Layout.fillWidth: true; Layout.minimumWidth: 12 }
            RowLayout {
                id: trailingRow
                objectName: "sheetTrailing"
                spacing: 12
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            }
        }
    }
}
