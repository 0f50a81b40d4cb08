import QtQuick
import Tindrel
import Tindrel.Desktop.Settings
import Tindrel.Onboarding.Entrance

// The consent window standing for the hidden main window while consent is due. Read from its file
// only then, so a start with consent given never compiles the welcome pages.
TindrelWelcomeWindow {
    // The main window it stands for, and what puts that back where it was once consent is given.
    required property Window mainWindow
    required property TindrelWelcomeWindowFit mainFit

    readonly property bool due: Shell.mainContent === "consent"
    visible: due
    hasAgreed: Shell.gate.acceptsAgreement
    isUpgrade: Shell.gate.isUpgrade
    releaseVersion: Shell.gate.currentReleaseVersion
    // The desktop's "reduce animations" shows the What's New rows at once.
    reduceMotion: motion.reduceMotion
    onAgreementToggled: (agreed) => { Shell.gate.acceptsAgreement = agreed }
    // The gate refuses a first run without the tick; only a passed check closes the window.
    onContinueRequested: Shell.gate.continueConsent()
    onDeclineRequested: Shell.gate.decline()
    EntranceMotionPreference {
        id: motion
    }
    onDueChanged: {
        if (due)
            return
        mainFit.restoreMainWindow(mainWindow)
        mainWindow.show()
        mainWindow.raise()
        mainWindow.requestActivate()
    }
}
