import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The AI settings as a sheet's content, without the priority mode; `dismissed` asks the host to close it.
ColumnLayout {
    signal dismissed()
    implicitWidth: 600
    implicitHeight: 480
    IntelligenceSettingsView { showsPriorityMode: false; Layout.fillWidth: true; Layout.fillHeight: true }
    Button { Layout.alignment: Qt.AlignRight; text: qsTr("Done"); onClicked: parent.dismissed() }
}
