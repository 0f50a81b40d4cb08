import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.Update

// The "Software Update" panel: titled, without close, minimise or resize controls; it goes away
// only through "Cancel Download" or when the update moves on.
TindrelApplicationWindow {
    id: panel

    required property MacUpdateUserDriver driver

    title: content.panelTitle
    flags: Qt.Dialog | Qt.CustomizeWindowHint | Qt.WindowTitleHint
    width: 460
    height: Math.max(192, content.implicitHeight)
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    visible: driver.panelOpen

    readonly property alias content: view

    onClosing: close => close.accepted = false

    Connections {
        target: panel.driver
        function onPanelRaised() {
            panel.show()
            panel.raise()
            panel.requestActivate()
        }
    }

    MacUpdateTransferView {
        id: view
        readonly property string panelTitle: transferTexts.panelTitle
        anchors.fill: parent
        monitor: panel.driver.monitor
        onCancel: panel.driver.cancelTransfer()
    }

    MacUpdateTransferState { id: transferTexts }
}
