import QtQuick
import QtQuick.Controls
import Tindrel
import Tindrel.Components
import Tindrel.Desktop.Window
import Tindrel.Theme

// The main window's content once the data is open: the page for the phase and the entrance overlay.
Item {
    id: rootView

    required property RootContentState root
    /** The main window's "Settings" buttons. */
    signal openSettings()

    // The onboarding pages have their own background; the main interface uses the window's.
    TindrelBackground {
        visible: rootView.root.usesOnboardingBackground
    }

    Loader {
        id: phaseView
        anchors.fill: parent
        enabled: !rootView.root.isEnteringLearningSpace
        Accessible.ignored: rootView.root.isEnteringLearningSpace
        // The onboarding pages are compiled when they first show: a returning student's start needs none of them.
        function showPhase() {
            if (page === "dashboard")
                sourceComponent = dashboard
            else if (!item || item.objectName !== "onboardingPage")
                setSource("qrc:/Tindrel/Onboarding/qml/OnboardingPage.qml", { objectName: "onboardingPage", root: rootView.root })
        }
        Component.onCompleted: showPhase()

        // The first page comes without the phase-change animation.
        property string page: rootView.root.page
        property string shownPage
        onPageChanged: {
            showPhase()
            if (shownPage !== "" && rootView.root.animatesPhaseChanges)
                appear.restart()
            shownPage = page
        }

    }

    // The phase change's spring: a slight scale with a fade, skipped while the entrance film plays.
    ParallelAnimation {
        id: appear
        NumberAnimation { target: phaseView; property: "opacity"; from: 0; to: 1; duration: 350; easing.type: Easing.OutCubic }
        NumberAnimation { target: phaseView; property: "scale"; from: 0.985; to: 1; duration: 350; easing.type: Easing.OutCubic }
    }

    Component {
        id: dashboard
        MacMainView {
            objectName: "mainPage"
            store: rootView.root.store
            onOpenSettings: rootView.openSettings()
        }
    }

    // The entrance film over the dashboard laid out beneath; it lands on the places the dashboard marks.
    // Read from its file when it plays: a start that does not play it never compiles it.
    Loader {
        id: entrance
        anchors.fill: parent
        z: 10
        active: rootView.root.isEnteringLearningSpace
        source: "qrc:/Tindrel/Onboarding/Entrance/TindrelEntranceFilm.qml"
    }
    Connections {
        target: entrance.item
        function onCompleted() { rootView.root.finishEntrance() }
    }

    // A long import's progress; the window takes no input until it is done.
    MouseArea {
        anchors.fill: parent
        z: 20
        visible: rootView.root.isImporting
        hoverEnabled: true
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, Theme.dark ? 0.35 : 0.15)
        }
        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width - 80, progressRow.implicitWidth + 48)
            height: progressRow.implicitHeight + 36
            radius: 12
            color: TindrelStyle.windowBackground
            Row {
                id: progressRow
                anchors.centerIn: parent
                spacing: 14
                BusyIndicator {
                    anchors.verticalCenter: parent.verticalCenter
                    running: rootView.root.isImporting
                    implicitWidth: 32
                    implicitHeight: 32
                }
                TindrelText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: rootView.root.importingMessage
                    elide: Text.ElideMiddle
                    width: Math.min(implicitWidth, 420)
                }
            }
        }
    }
}
