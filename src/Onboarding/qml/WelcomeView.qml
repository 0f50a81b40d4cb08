import QtQuick
import Tindrel.Components
import Tindrel.Theme
import Tindrel.Onboarding
import Tindrel.Onboarding.Entrance

// The first page: the logo and the name appear, the content rises, and the page hands over by itself.
Rectangle {
    id: page

    property bool reduceMotion: motion.reduceMotion
    property bool logoVisible: false
    property bool textVisible: false
    property bool lifted: false
    readonly property alias copy: copy

    signal completed()

    color: OnboardingBrand.background(Theme.dark)

    OnboardingCopy { id: copy }
    EntranceMotionPreference { id: motion }

    Column {
        id: content
        anchors.centerIn: parent
        anchors.verticalCenterOffset: page.lifted && !page.reduceMotion ? -10 : 0
        width: Math.min(parent.width - 56, 560)
        spacing: 28

        Behavior on anchors.verticalCenterOffset { NumberAnimation { duration: 500; easing.type: Easing.OutCubic } }

        TindrelLogoMark {
            size: 116
            anchors.horizontalCenter: parent.horizontalCenter
            opacity: page.logoVisible ? 1 : 0
            scale: page.logoVisible || page.reduceMotion ? 1 : 0.92
            Behavior on opacity { NumberAnimation { duration: page.reduceMotion ? 200 : 640; easing.type: Easing.OutCubic } }
            Behavior on scale { NumberAnimation { duration: 640; easing.type: Easing.OutBack; easing.overshoot: 0.6 } }
        }

        Column {
            width: parent.width
            spacing: 12
            opacity: page.textVisible ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 450; easing.type: Easing.OutCubic } }

            TindrelText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Tindrel"
                font.pixelSize: 44
                font.bold: true
                color: TindrelStyle.primaryText
            }
            TindrelText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: copy.subtitle
                font.pixelSize: TindrelStyle.bodySize + 2
                font.weight: Font.Medium
                color: TindrelStyle.secondaryText
            }
        }
    }

    // The reveal's timeline; its timings are the same with and without reduced motion.
    SequentialAnimation {
        running: true
        ScriptAction { script: page.logoVisible = true }
        PauseAnimation { duration: 220 }
        ScriptAction { script: page.textVisible = true }
        PauseAnimation { duration: 1200 }
        ScriptAction { script: page.lifted = true }
        PauseAnimation { duration: 400 }
        ScriptAction { script: page.completed() }
    }
}
