import QtQuick
import QtQuick.Layouts
import Tindrel.Components

// A task's school result in one or two lines; nothing at all for a task not from the school site.
ColumnLayout {
    id: root
    property alias externalSource: result.externalSource
    property alias remoteStatus: result.remoteStatus
    property alias remoteGrade: result.remoteGrade
    property alias remoteScoreEarned: result.remoteScoreEarned
    property alias remoteScorePossible: result.remoteScorePossible
    readonly property alias result: result

    visible: result.isManageBacTask
    spacing: 4

    ManageBacTaskResult { id: result }

    component Line: RowLayout {
        property alias symbol: icon.name
        property alias text: label.text
        Layout.fillWidth: true
        spacing: 6
        TindrelSymbol {
            id: icon
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 1
            size: TindrelStyle.calloutSize + 2
            color: TindrelStyle.deepGreen
        }
        TindrelText {
            id: label
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            font.pixelSize: TindrelStyle.calloutSize
            font.weight: Font.DemiBold
            color: TindrelStyle.deepGreen
            Accessible.ignored: true
        }
    }

    Line {
        visible: result.hasSummary
        symbol: "chart.bar.doc.horizontal"
        text: result.summary
        Accessible.role: Accessible.StaticText
        Accessible.name: result.summaryAccessibleName
    }
    Line {
        visible: result.isCompleted
        symbol: "checkmark.seal"
        text: result.completionText
        Accessible.role: Accessible.StaticText
        Accessible.name: result.completionText
    }
}
