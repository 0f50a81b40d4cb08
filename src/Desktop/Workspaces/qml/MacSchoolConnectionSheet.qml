import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// The school-connection sheet's content: the ManageBac settings panel comes with the school
// screens; until then its place and its Done button.
FocusScope {
    id: content
    property var store
    signal close()

    ColumnLayout {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -28
        width: Math.min(parent.width - 64, 440)
        spacing: 10
        TindrelSymbol {
            Layout.alignment: Qt.AlignHCenter
            name: "arrow.triangle.2.circlepath"
            size: 40
            color: TindrelStyle.secondaryText
        }
        TindrelText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "ManageBac"
            font.pixelSize: 20
            font.weight: Font.DemiBold
        }
        TindrelText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("The school connection comes with a later version of Tindrel.")
            wrapMode: Text.Wrap
            color: TindrelStyle.secondaryText
        }
    }
    Button {
        id: doneButton
        objectName: "schoolDone"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        text: qsTr("Done")
        highlighted: true
        focus: true
        onClicked: content.close()
        Keys.onReturnPressed: content.close()
        Keys.onEnterPressed: content.close()
        TindrelFocusRing { shown: doneButton.visualFocus || doneButton.activeFocus }
    }
}
