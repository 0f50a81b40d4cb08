import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Theme
import Tindrel.Recurrence

// The repeat-rule page: the repeat switch, then frequency and end while it is on.
Item {
    id: page
    property RecurrenceDraftEditorState editor: RecurrenceDraftEditorState {}
    property color tint: TindrelStyle.blue
    readonly property string title: qsTr("Repeat")
    implicitWidth: 520
    implicitHeight: form.implicitHeight + 48
    TindrelWindowPalette { item: page }

    TindrelBackground {}

    Flickable {
        anchors.fill: parent
        // The task's tint marks selections and switches; every other colour is the window's.
        palette.highlight: page.tint
        contentHeight: form.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: form
            x: 24
            y: 24
            width: page.width - 48
            spacing: 20

            Label {
                text: page.title
                textFormat: Text.PlainText
                font.pointSize: TindrelStyle.title3Size
                font.weight: Font.Bold
                color: Theme.ink
            }

            RecurrenceSection {
                RowLayout {
                    Label { text: qsTr("Repeat Task"); color: Theme.ink; Layout.fillWidth: true }
                    TindrelSwitch {
                        objectName: "repeatSwitch"
                        checked: page.editor.repeats
                        onToggled: page.editor.repeats = checked
                        Accessible.name: qsTr("Repeat Task")
                    }
                }
            }

            RecurrenceSection {
                visible: page.editor.repeats
                header: qsTr("Frequency")
                RowLayout {
                    Label { text: qsTr("Frequency"); color: Theme.ink; Layout.fillWidth: true }
                    ComboBox {
                        model: page.editor.frequencyTitles
                        currentIndex: page.editor.frequency
                        onActivated: index => page.editor.frequency = index
                        Accessible.name: qsTr("Frequency")
                    }
                }
                RowLayout {
                    visible: page.editor.isCustom
                    Label { text: page.editor.intervalLabel; textFormat: Text.PlainText; color: Theme.ink; Layout.fillWidth: true }
                    SpinBox {
                        from: 1
                        to: 30
                        value: page.editor.interval
                        onValueModified: page.editor.interval = value
                        Accessible.name: page.editor.intervalLabel
                    }
                }
                RowLayout {
                    visible: page.editor.isCustom
                    Label { text: qsTr("Interval Unit"); color: Theme.ink; Layout.fillWidth: true }
                    ComboBox {
                        model: page.editor.unitTitles
                        currentIndex: page.editor.customUnit
                        onActivated: index => page.editor.customUnit = index
                        Accessible.name: qsTr("Interval Unit")
                    }
                }
                RecurrenceWeekdayChips {
                    visible: page.editor.usesWeekdays
                    weekdays: page.editor.weekdays
                    tint: page.tint
                    onToggled: weekday => page.editor.toggleWeekday(weekday)
                }
            }

            RecurrenceSection {
                visible: page.editor.repeats
                header: qsTr("Ends")
                RowLayout {
                    Label { text: qsTr("End Option"); color: Theme.ink; Layout.fillWidth: true }
                    ComboBox {
                        model: page.editor.endModeTitles
                        currentIndex: page.editor.endMode
                        onActivated: index => page.editor.endMode = index
                        Accessible.name: qsTr("End Option")
                    }
                }
                RowLayout {
                    objectName: "endDateRow"
                    visible: page.editor.endMode === 1
                    Label { text: qsTr("End Date"); color: Theme.ink; Layout.fillWidth: true }
                    TindrelDatePicker {
                        objectName: "endDatePicker"
                        label: qsTr("End Date")
                        tint: page.tint
                        date: page.editor.endDate
                        onPicked: value => page.editor.endDate = value
                    }
                }
                RowLayout {
                    objectName: "endCountRow"
                    visible: page.editor.endMode === 2
                    Label { text: page.editor.countLabel; textFormat: Text.PlainText; color: Theme.ink; Layout.fillWidth: true }
                    SpinBox {
                        from: 2
                        to: 500
                        value: page.editor.endCount
                        editable: true
                        onValueModified: page.editor.endCount = value
                        Accessible.name: page.editor.countLabel
                    }
                }
            }
        }
    }
}
