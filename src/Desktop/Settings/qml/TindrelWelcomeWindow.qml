import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.Desktop.Settings

// The consent window: its own top-level window in front of the hidden main window, fitted to
// its screen. It cannot be closed from the window manager: consent is only given or declined.
TindrelApplicationWindow {
    id: consentWindow
    objectName: "consentWindow"

    property alias hasAgreed: welcome.hasAgreed
    property alias isUpgrade: welcome.isUpgrade
    property alias releaseVersion: welcome.releaseVersion
    property alias reduceMotion: welcome.reduceMotion
    readonly property alias welcome: welcome

    signal agreementToggled(bool agreed)
    signal continueRequested()
    signal declineRequested()

    function bringToFront() {
        show()
        raise()
        requestActivate()
    }

    title: qsTr("Welcome to Tindrel")
    flags: Qt.Window | Qt.CustomizeWindowHint | Qt.WindowTitleHint

    onClosing: (close) => { close.accepted = false }

    TindrelWelcomeWindowFit {
        window: consentWindow
    }

    TindrelPrivacyWelcome {
        id: welcome
        objectName: "consentPage"
        anchors.fill: parent
        onAgreementToggled: (agreed) => consentWindow.agreementToggled(agreed)
        onContinueRequested: consentWindow.continueRequested()
        onDeclineRequested: consentWindow.declineRequested()
    }
}
