import QtQuick
import QtQuick.Layouts
import Tindrel.Components

// A task's school result with large figures, headed "ManageBac Result".
ColumnLayout {
    id: root
    property alias externalSource: result.externalSource
    property alias remoteStatus: result.remoteStatus
    property alias remoteGrade: result.remoteGrade
    property alias remoteScoreEarned: result.remoteScoreEarned
    property alias remoteScorePossible: result.remoteScorePossible
    property color tint: TindrelStyle.deepGreen
    readonly property alias result: result

    visible: result.panelVisible
    spacing: 12
    // Inside a layout the panel takes the width it is given; a nested layout would otherwise stop at
    // its implicit width, and grade and score would stack.
    Layout.fillWidth: true
    Layout.maximumWidth: Number.POSITIVE_INFINITY

    ManageBacTaskResult { id: result }

    Item { Layout.preferredHeight: 0 }

    TindrelText {
        text: qsTr("ManageBac Result")
        font.pixelSize: TindrelStyle.headlineSize
        font.bold: true
        Accessible.role: Accessible.Heading
    }

    GridLayout {
        id: figures
        Layout.fillWidth: true
        readonly property real sideBySideWidth: grade.implicitWidth + score.implicitWidth + 24
        columns: grade.visible && score.visible && sideBySideWidth > root.width ? 1 : 2
        columnSpacing: 24
        rowSpacing: 12
        visible: grade.visible || score.visible

        ColumnLayout {
            id: grade
            objectName: "gradeBlock"
            visible: result.showsGradeBlock
            Layout.alignment: Qt.AlignTop | Qt.AlignLeft
            spacing: 4
            TindrelText {
                text: qsTr("ManageBac Grade")
                font.pixelSize: TindrelStyle.subheadlineSize
                color: TindrelStyle.secondaryText
            }
            TindrelText {
                text: result.gradeText
                font.pixelSize: 32
                font.bold: true
                color: root.tint
            }
        }
        ColumnLayout {
            id: score
            objectName: "scoreBlock"
            visible: result.showsScoreBlock
            Layout.alignment: Qt.AlignTop | Qt.AlignLeft
            spacing: 4
            TindrelText {
                text: qsTr("Score")
                font.pixelSize: TindrelStyle.subheadlineSize
                color: TindrelStyle.secondaryText
            }
            Item {
                implicitWidth: earned.implicitWidth + (possible.visible ? 5 + possible.implicitWidth : 0)
                implicitHeight: earned.implicitHeight
                TindrelText {
                    id: earned
                    text: result.earnedText
                    font.pixelSize: 28
                    font.bold: true
                    color: root.tint
                }
                TindrelText {
                    id: possible
                    visible: result.hasPossibleScore
                    x: earned.implicitWidth + 5
                    anchors.baseline: earned.baseline
                    text: result.possibleText
                    font.pixelSize: TindrelStyle.title3Size
                    color: TindrelStyle.secondaryText
                }
            }
        }
    }

    RowLayout {
        visible: result.panelShowsCompletion
        spacing: 6
        Accessible.role: Accessible.StaticText
        Accessible.name: result.completionText
        TindrelSymbol {
            name: "checkmark.seal.fill"
            size: TindrelStyle.bodySize + 3
            color: TindrelStyle.deepGreen
        }
        TindrelText {
            text: result.completionText
            font.pixelSize: TindrelStyle.bodySize
            font.weight: Font.DemiBold
            color: TindrelStyle.deepGreen
            Accessible.ignored: true
        }
    }

    Item { Layout.preferredHeight: 0 }
}
