import QtQuick
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Intelligence
import Tindrel.Intelligence.Workspace

// The proposal before it is applied: its total study time, the new sessions day by day and the
// tasks for which no time was found. It only displays.
ColumnLayout {
    id: preview
    property IntelligencePlanningState planning
    spacing: 16
    Layout.fillWidth: true

    IntelligenceFormSection {
        title: qsTr("Plan Preview")
        RowLayout {
            visible: preview.planning.previewHasSessions
            Layout.fillWidth: true
            TindrelText { text: qsTr("Total Study Time"); Layout.fillWidth: true }
            TindrelText { objectName: "previewTotal"; text: preview.planning.previewTotal; color: TindrelStyle.secondaryText }
        }
        RowLayout {
            visible: !preview.planning.previewHasSessions
            spacing: 6
            TindrelSymbol { name: "calendar"; size: 14; color: TindrelStyle.secondaryText }
            TindrelText { text: qsTr("No Additional Sessions"); color: TindrelStyle.secondaryText }
        }
    }
    Repeater {
        model: preview.planning.previewDays
        delegate: IntelligenceFormSection {
            id: day
            required property var modelData
            objectName: "previewDay"
            title: modelData.title
            Repeater {
                model: day.modelData.sessions
                delegate: RowLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 12
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 3
                        TindrelText { Layout.fillWidth: true; text: modelData.title; wrapMode: Text.Wrap }
                        TindrelText {
                            visible: modelData.subject.length > 0
                            text: modelData.subject
                            font.pixelSize: TindrelStyle.captionSize
                            color: TindrelStyle.secondaryText
                        }
                    }
                    ColumnLayout {
                        spacing: 3
                        TindrelText {
                            Layout.alignment: Qt.AlignRight
                            text: modelData.range
                            font.pixelSize: TindrelStyle.calloutSize
                        }
                        TindrelText {
                            Layout.alignment: Qt.AlignRight
                            text: modelData.length
                            font.pixelSize: TindrelStyle.calloutSize
                            color: TindrelStyle.secondaryText
                        }
                    }
                }
            }
        }
    }
    IntelligenceFormSection {
        visible: preview.planning.previewShowsUnscheduled
        title: qsTr("Insufficient Time")
        Repeater {
            model: preview.planning.previewUnscheduled
            delegate: IntelligenceFeedback {
                required property string modelData
                Layout.fillWidth: true
                message: modelData
            }
        }
    }
}
