import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.Theme
import Tindrel.Onboarding

// What Tindrel does, in three rows, and the way on: "Get Started" pinned to the bottom.
Rectangle {
    id: page

    readonly property alias copy: copy
    signal continued()

    color: OnboardingBrand.background(Theme.dark)

    OnboardingCopy { id: copy }

    Flickable {
        id: scroller
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bar.top }
        contentHeight: column.height + 68
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: Math.max(28, (scroller.width - width) / 2)
            y: 40
            width: Math.min(scroller.width - 56, 520)
            spacing: 32

            Column {
                width: parent.width
                spacing: 20
                TindrelLogoMark { size: 84 }
                TindrelText { text: "Tindrel"; font.pixelSize: 36; font.bold: true }
                TindrelText {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: copy.introduction
                    lineHeight: 1.2
                    font.pixelSize: TindrelStyle.bodySize + 2
                    color: TindrelStyle.secondaryText
                }
            }
            Column {
                width: parent.width
                spacing: 26
                IntroFeatureRow { width: parent.width; symbol: "checklist"; title: copy.tasksTitle; detail: copy.tasksDetail }
                IntroFeatureRow { width: parent.width; symbol: "books.vertical"; title: copy.coursesTitle; detail: copy.coursesDetail }
                IntroFeatureRow {
                    width: parent.width
                    symbol: "person.crop.circle.badge.checkmark"
                    title: copy.attendanceTitle
                    detail: copy.attendanceDetail
                }
            }
        }
    }

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: button.height + 40
        color: page.color

        TindrelPrimaryButton {
            id: button
            objectName: "getStartedButton"
            anchors.centerIn: parent
            width: Math.min(parent.width - 56, 520)
            title: qsTr("Get Started")
            systemImage: "arrow.right"
            onClicked: page.continued()
        }
    }
}
