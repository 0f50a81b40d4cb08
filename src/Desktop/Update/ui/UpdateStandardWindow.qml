import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// The update framework's own window: the check, the update found, errors and the finished install.
TindrelApplicationWindow {
    id: window

    required property var driver

    readonly property string stage: driver.stage
    readonly property bool shown: stage === "checking" || stage === "found" || stage === "notFound"
                                  || stage === "extracting" || stage === "installed" || stage === "error"

    title: qsTr("Software Update")
    flags: Qt.Dialog
    width: 440
    height: Math.max(150, layout.implicitHeight + 40)
    visible: shown

    onClosing: window.driver.answer(window.stage === "found" ? "later" : "close")

    Connections {
        target: window.driver
        function onFocusRequested() {
            window.show()
            window.raise()
            window.requestActivate()
        }
    }

    ColumnLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: 20
        spacing: 10

        RowLayout {
            spacing: 10
            BusyIndicator {
                visible: window.stage === "checking" || window.stage === "extracting"
                running: visible
                implicitWidth: 24
                implicitHeight: 24
            }
            Label {
                Layout.fillWidth: true
                font.bold: true
                font.pixelSize: TindrelStyle.headlineSize
                color: TindrelStyle.primaryText
                wrapMode: Text.Wrap
                text: {
                    switch (window.stage) {
                    case "checking": return qsTr("Checking for updates…")
                    case "found": return qsTr("A new version of Tindrel is available!")
                    case "notFound": return qsTr("You’re up to date!")
                    case "extracting": return qsTr("Installing update…")
                    case "installed": return qsTr("Tindrel %1 has been installed.").arg(window.driver.version)
                    case "error": return qsTr("Update Error")
                    }
                    return ""
                }
            }
        }
        Label {
            Layout.fillWidth: true
            visible: text !== ""
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: TindrelStyle.secondaryText
            font.pixelSize: TindrelStyle.calloutSize
            text: {
                switch (window.stage) {
                case "found": return qsTr("Tindrel %1 is now available. Would you like to install it now?").arg(window.driver.version)
                case "notFound": return qsTr("Tindrel %1 is currently the newest version available.").arg(Qt.application.version)
                case "installed": return window.driver.canRelaunch ? qsTr("Relaunch Tindrel to start using it.")
                                                                  : qsTr("It will be used the next time Tindrel starts.")
                case "error": return window.driver.message
                }
                return ""
            }
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.preferredHeight: 90
            visible: window.stage === "found" && window.driver.releaseNotes !== ""
            TextArea {
                readOnly: true
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: window.driver.releaseNotes
            }
        }
        Item { Layout.fillHeight: true }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Button {
                visible: window.stage === "found"
                text: qsTr("Skip This Version")
                onClicked: window.driver.answer("skip")
            }
            Item { Layout.fillWidth: true }
            Button {
                visible: window.stage === "found"
                text: qsTr("Remind Me Later")
                onClicked: window.driver.answer("later")
            }
            Button {
                visible: window.stage === "found"
                text: qsTr("Install Update")
                highlighted: true
                onClicked: window.driver.answer("install")
            }
            Button {
                visible: window.stage === "installed" && window.driver.canRelaunch
                text: qsTr("Relaunch")
                highlighted: true
                onClicked: window.driver.answer("relaunch")
            }
            Button {
                visible: window.stage === "notFound" || window.stage === "error" || window.stage === "installed"
                text: window.stage === "installed" && window.driver.canRelaunch ? qsTr("Later") : qsTr("OK")
                onClicked: window.driver.answer("close")
            }
        }
    }
}
