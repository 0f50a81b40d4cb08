import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Intelligence
import Tindrel.Intelligence.Workspace

// One proposal of the review: included or not, its fields, its warnings and, when the validator
// flagged it, the student's confirmation. Every edit goes through the sheet's state.
IntelligenceFormSection {
    id: section
    property IntelligenceCreateState intake
    property int proposalIndex
    readonly property var entry: intake && proposalIndex < intake.proposals.length ? intake.proposals[proposalIndex] : ({})
    title: entry.header || ""

    // The option list's entry for a value; bound to both, unlike the combo box's own lookup.
    function indexIn(options, value) {
        for (let i = 0; i < options.length; ++i)
            if (options[i].value === value)
                return i
        return -1
    }

    component Labelled: RowLayout {
        property alias label: labelText.text
        Layout.fillWidth: true
        spacing: 10
        TindrelText { id: labelText; Layout.preferredWidth: 150 }
    }

    Labelled {
        label: qsTr("Include Task")
        Item { Layout.fillWidth: true }
        TindrelSwitch {
            objectName: "includeSwitch"
            checked: !!section.entry.isIncluded
            onToggled: section.intake.setIncluded(section.proposalIndex, checked)
        }
    }
    ColumnLayout {
        visible: !!section.entry.isIncluded
        Layout.fillWidth: true
        spacing: 10

        Labelled {
            label: qsTr("Title")
            TextField {
                Layout.fillWidth: true
                text: section.entry.title || ""
                onTextEdited: section.intake.setTitle(section.proposalIndex, text)
            }
        }
        Labelled {
            label: qsTr("Subject")
            ComboBox {
                id: subjectPicker
                objectName: "subjectPicker"
                Layout.fillWidth: true
                model: section.intake ? section.intake.subjectOptions : []
                textRole: "title"
                valueRole: "value"
                currentIndex: Math.max(0, section.indexIn(model, section.entry.subject || ""))
                onActivated: section.intake.setSubject(section.proposalIndex, currentValue)
                // Course names come from the school's site: the list shows them as plain text,
                // where the default delegate would read markup in them.
                delegate: ItemDelegate {
                    required property var modelData
                    required property int index
                    width: ListView.view ? ListView.view.width : implicitWidth
                    highlighted: subjectPicker.highlightedIndex === index
                    contentItem: TindrelText {
                        text: modelData.title
                        elide: Text.ElideRight
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
        Labelled {
            label: qsTr("Type")
            ComboBox {
                Layout.fillWidth: true
                model: section.intake ? section.intake.typeOptions : []
                textRole: "title"
                valueRole: "value"
                currentIndex: section.indexIn(model, section.entry.type || "")
                onActivated: section.intake.setType(section.proposalIndex, currentValue)
            }
        }
        Labelled {
            visible: section.entry.type === "custom"
            label: qsTr("Custom Type Name")
            TextField {
                Layout.fillWidth: true
                text: section.entry.customTypeName || ""
                onTextEdited: section.intake.setCustomTypeName(section.proposalIndex, text)
            }
        }
        Labelled {
            label: qsTr("Priority")
            ComboBox {
                Layout.fillWidth: true
                model: section.intake ? section.intake.priorityOptions : []
                textRole: "title"
                valueRole: "value"
                currentIndex: section.indexIn(model, section.entry.priority)
                onActivated: section.intake.setPriority(section.proposalIndex, currentValue)
            }
        }
        Labelled {
            label: qsTr("Estimated Minutes") + ": " + (section.entry.estimatedMinutes || 0)
            Item { Layout.fillWidth: true }
            SpinBox {
                from: 0
                to: 1440
                stepSize: 5
                editable: true
                value: section.entry.estimatedMinutes || 0
                onValueModified: section.intake.setEstimatedMinutes(section.proposalIndex, value)
            }
        }
        Labelled {
            label: qsTr("Has Deadline")
            Item { Layout.fillWidth: true }
            TindrelSwitch {
                checked: !!section.entry.hasDeadline
                onToggled: section.intake.setHasDeadline(section.proposalIndex, checked)
            }
        }
        Labelled {
            visible: !!section.entry.hasDeadline
            label: qsTr("Deadline")
            Item { Layout.fillWidth: true }
            TindrelDatePicker {
                showsTime: true
                objectName: "deadlinePicker"
                // Shown only while the proposal has a deadline, so the picker always has its own date.
                date: section.entry.deadlineValue
                onPicked: value => section.intake.setDeadline(section.proposalIndex, value)
            }
        }
        Labelled {
            visible: (section.entry.deadlineText || "").length > 0
            label: qsTr("Original Date")
            TindrelText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                text: section.entry.deadlineText || ""
                color: TindrelStyle.secondaryText
                wrapMode: Text.Wrap
            }
        }
        Labelled {
            label: qsTr("Requirements")
            TextArea {
                Layout.fillWidth: true
                Layout.minimumHeight: 2 * font.pixelSize * 1.6
                Layout.maximumHeight: 6 * font.pixelSize * 1.6
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                text: section.entry.requirements || ""
                onTextChanged: if (text !== section.entry.requirements) section.intake.setRequirements(section.proposalIndex, text)
            }
        }
        Repeater {
            model: section.entry.warnings || []
            delegate: IntelligenceFeedback {
                required property string modelData
                Layout.fillWidth: true
                message: modelData
            }
        }
        Labelled {
            visible: !!section.entry.needsReview
            label: qsTr("I Have Reviewed These Fields")
            Item { Layout.fillWidth: true }
            TindrelSwitch {
                objectName: "reviewedSwitch"
                checked: !!section.entry.isReviewed
                onToggled: section.intake.setReviewed(section.proposalIndex, checked)
            }
        }
    }
}
