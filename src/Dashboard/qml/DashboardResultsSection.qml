import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Dashboard

// The school's results for imported tasks: a subject menu, list or bar chart, and a list that
// shows three rows until the student asks for all of them.
ColumnLayout {
    id: root
    property alias dashboard: results.dashboard
    readonly property alias results: results
    /** A result row was clicked. */
    signal openTask(string id)

    objectName: "dashboardResultsSection"
    spacing: 14

    DashboardResultsState { id: results }

    GridLayout {
        id: header
        Layout.fillWidth: true
        // Without this a nested layout stays at its implicit width and never finds room for one row.
        Layout.maximumWidth: Number.POSITIVE_INFINITY
        // Side by side when the title and the menu fit, else the menu below the title.
        readonly property bool fits: title.implicitWidth + 12 + subjectMenu.implicitWidth <= width
        columns: fits ? 3 : 1
        columnSpacing: 0
        rowSpacing: 8
        TindrelText {
            id: title
            text: qsTr("ManageBac Result")
            font.pixelSize: TindrelStyle.headlineSize
            font.bold: true
            Accessible.role: Accessible.Heading
        }
        Item {
            visible: header.fits
            Layout.fillWidth: true
            Layout.minimumWidth: 12
        }
        ComboBox {
            id: subjectMenu
            implicitWidth: Math.max(160, implicitContentWidth + 40)
            Accessible.name: qsTr("Subject")
            model: results.subjectOptions
            textRole: "title"
            valueRole: "value"
            currentIndex: results.subjectIndex
            displayText: currentIndex < 0 ? "" : currentText
            onActivated: index => results.resultSubject = results.subjectOptions[index].value
            // Subject names are the student's or the school's own text: drawn plain.
            delegate: ItemDelegate {
                id: option
                required property var modelData
                required property int index
                width: subjectMenu.width
                highlighted: subjectMenu.highlightedIndex === index
                contentItem: TindrelText {
                    text: option.modelData.title
                    color: TindrelStyle.ink
                    elide: Text.ElideRight
                }
            }
            contentItem: TindrelText {
                leftPadding: 10
                rightPadding: 26
                text: subjectMenu.displayText
                color: TindrelStyle.ink
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            indicator: TindrelSymbol {
                x: subjectMenu.width - width - 10
                y: (subjectMenu.height - height) / 2
                name: "chevron.down"
                size: 10
                color: TindrelStyle.secondaryText
            }
            background: Rectangle {
                implicitHeight: 30
                radius: 8
                color: TindrelStyle.quaternaryFill
                border.width: 1
                border.color: subjectMenu.visualFocus ? TindrelStyle.focusRing : TindrelStyle.controlStroke
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Item { Layout.fillWidth: true }
        GradeModePicker {
            modes: results.modes
            selection: results.resultMode
            onActivated: value => results.resultMode = value
        }
    }

    TindrelText {
        visible: results.isEmpty
        Layout.fillWidth: true
        topPadding: 12
        bottomPadding: 12
        text: qsTr("No ManageBac results yet")
        color: TindrelStyle.secondaryText
        wrapMode: Text.Wrap
    }

    GradeVisualization {
        visible: results.resultMode === "bars"
        Layout.fillWidth: true
        Layout.preferredHeight: implicitHeight
        mode: "bars"
        entries: results.entries
    }

    // The rows grow and shrink smoothly when the list expands or collapses.
    Item {
        visible: results.resultMode !== "bars" && results.rows.length > 0
        Layout.fillWidth: true
        implicitHeight: rowList.implicitHeight
        clip: true
        Behavior on implicitHeight { NumberAnimation { duration: 450; easing.type: Easing.OutCubic } }
        ColumnLayout {
            id: rowList
            width: parent.width
            spacing: 14
            Repeater {
                model: results.resultMode === "bars" ? [] : results.rows
                delegate: ColumnLayout {
                    id: resultRow
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 14
                    Item {
                        Layout.fillWidth: true
                        implicitHeight: lines.implicitHeight
                        Accessible.role: Accessible.Button
                        Accessible.name: resultRow.modelData.title
                        MouseArea {
                            id: press
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.openTask(results.openableTask(resultRow.modelData.id))
                        }
                        ColumnLayout {
                            id: lines
                            width: parent.width
                            spacing: 4
                            opacity: press.pressed ? 0.72 : 1
                            TindrelText {
                                Layout.fillWidth: true
                                text: resultRow.modelData.title
                                font.pixelSize: TindrelStyle.headlineSize
                                font.bold: true
                                color: TindrelStyle.primaryText
                                wrapMode: Text.Wrap
                            }
                            TindrelText {
                                Layout.fillWidth: true
                                text: resultRow.modelData.subject
                                font.pixelSize: TindrelStyle.calloutSize
                                color: TindrelStyle.secondaryText
                            }
                            ManageBacTaskResultPanel {
                                externalSource: resultRow.modelData.externalSource
                                remoteStatus: resultRow.modelData.remoteStatus
                                remoteGrade: resultRow.modelData.remoteGrade
                                remoteScoreEarned: resultRow.modelData.remoteScoreEarned
                                remoteScorePossible: resultRow.modelData.remoteScorePossible
                                tint: GradeModes.subjectTint(resultRow.modelData.rawSubject, TindrelStyle.dark)
                            }
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 1
                        color: TindrelStyle.quaternaryFill
                    }
                }
            }
        }
    }

    AbstractButton {
        visible: results.resultMode !== "bars" && results.showsToggle
        implicitWidth: toggleRow.implicitWidth
        implicitHeight: toggleRow.implicitHeight + 4
        Accessible.name: results.showsAllResults ? qsTr("Show Less") : qsTr("View All")
        onClicked: results.toggleShowsAll()
        contentItem: RowLayout {
            id: toggleRow
            spacing: 6
            TindrelText {
                text: results.showsAllResults ? qsTr("Show Less") : qsTr("View All")
                color: TindrelStyle.blue
                font.weight: Font.DemiBold
            }
            TindrelSymbol {
                name: results.showsAllResults ? "chevron.up" : "chevron.down"
                size: 11
                color: TindrelStyle.blue
            }
        }
        background: Item {}
    }
}
