import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// The finished export: what was written, and the buttons to show or open it.
Rectangle {
    id: box
    property string title
    property string detail
    property string openLabel
    /** Why the folder or file did not open, and its path to copy; empty while nothing failed. */
    property string failure
    property string failurePath
    signal reveal()
    signal openFile()

    readonly property color green: TindrelStyle.green
    implicitHeight: column.implicitHeight + 20
    radius: 10
    color: Qt.rgba(green.r, green.g, green.b, 0.10)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 10
        spacing: 6
        RowLayout {
            spacing: 6
            TindrelSymbol { name: "checkmark.circle.fill"; size: 14; color: box.green }
            TindrelText {
                text: box.title
                font.pixelSize: TindrelStyle.subheadlineSize
                font.weight: Font.DemiBold
                color: box.green
            }
        }
        TindrelText {
            objectName: "exportResultDetail"
            Layout.fillWidth: true
            text: box.detail
            font.pixelSize: TindrelStyle.captionSize
            color: TindrelStyle.secondaryText
            elide: Text.ElideMiddle
        }
        RowLayout {
            Layout.topMargin: 2
            Button { objectName: "showInFolderButton"; text: qsTr("Show in Folder"); onClicked: box.reveal() }
            Button { objectName: "openResultButton"; text: box.openLabel; onClicked: box.openFile() }
        }
        TindrelOpenFailure {
            Layout.fillWidth: true
            message: box.failure
            target: box.failurePath
        }
    }
}
