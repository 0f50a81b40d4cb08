import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.Create

// One-line task entry: the recogniser's findings shown as chips and applied on request, the
// subject and date picked by hand, everything else from the last creation's choices.
CreatePage {
    id: root
    signal completed()

    readonly property QuickCreateTaskState entry: quickState
    readonly property var typeInfo: TaskCreation.typeInfo(entry ? entry.taskType : "assignment")

    QuickCreateTaskState { id: quickState; services: TaskServices }

    Connections {
        target: root.entry
        function onCompleted() {
            root.completed()
            if (root.StackView.view)
                root.StackView.view.pop()
        }
    }
    // The line is typed at once: the click that opened the page left the focus on the chooser.
    StackView.onActivated: {
        if (entry)
            entry.appeared()
        titleField.forceActiveFocus()
    }
    Component.onCompleted: if (entry) entry.appeared()

    TindrelBackground {}

    CreateNavigationBar {
        id: bar
        x: 12
        width: parent.width - 24
        title: qsTr("Quick Create")
        showsBack: root.StackView.index > 0
        onBackRequested: root.StackView.view.pop()
        Button {
            objectName: "saveButton"
            text: qsTr("Save")
            font.weight: Font.DemiBold
            highlighted: true
            enabled: root.entry && root.entry.canSave
            onClicked: root.entry.save()
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        anchors.topMargin: bar.height
        contentHeight: content.height + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            x: 20
            y: 16
            width: flick.width - 40
            spacing: 18

            QuickCreateSection {
                width: parent.width
                TextField {
                    id: titleField
                    objectName: "titleField"
                    width: parent.width
                    focus: true
                    text: root.entry ? root.entry.title : ""
                    placeholderText: qsTr("Task Title")
                    background: null
                    leftPadding: 0
                    color: TindrelStyle.ink
                    font.pixelSize: TindrelStyle.title3Size + 2
                    font.weight: Font.DemiBold
                    Accessible.name: qsTr("Task Title")
                    onTextEdited: root.entry.title = text
                }
                RecognitionPreview {
                    objectName: "recognitionPreview"
                    width: parent.width
                    visible: root.entry && root.entry.hasRecognizedMetadata
                    chips: root.entry ? root.entry.recognitionChips : []
                    onApplyRequested: root.entry.applyRecognition()
                }
            }

            QuickCreateSection {
                width: parent.width
                header: qsTr("Subject")
                Item {
                    width: parent.width
                    height: subjectBox.implicitHeight
                    TindrelText { anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; text: qsTr("Subject") }
                    ComboBox {
                        id: subjectBox
                        objectName: "subjectPicker"
                        anchors.right: parent.right
                        width: Math.min(300, parent.width * 0.65)
                        model: root.entry ? root.entry.subjectOptions : []
                        currentIndex: model.indexOf(root.entry ? root.entry.selectedSubject : "")
                        displayText: TaskCreation.subjectDisplayName(root.entry ? root.entry.selectedSubject : "")
                        // Subject names include the student's own: the list shows them as plain text,
                        // where the default label would read markup in them.
                        delegate: ItemDelegate {
                            id: subjectOption
                            required property string modelData
                            required property int index
                            width: subjectBox.width
                            highlighted: subjectBox.highlightedIndex === index
                            text: TaskCreation.subjectDisplayName(modelData)
                            contentItem: TindrelText {
                                text: subjectOption.text
                                elide: Text.ElideRight
                                verticalAlignment: Text.AlignVCenter
                            }
                        }
                        Accessible.name: qsTr("Subject")
                        onActivated: index => root.entry.selectedSubject = root.entry.subjectOptions[index]
                    }
                }
            }

            QuickCreateSection {
                width: parent.width
                header: qsTr("Date")
                CreateToggleRow {
                    width: parent.width
                    title: qsTr("Set Date")
                    tint: TindrelStyle.pair(root.typeInfo.tintLight, root.typeInfo.tintDark)
                    checked: root.entry ? root.entry.hasDeadline : false
                    onToggled: on => root.entry.hasDeadline = on
                }
                CreateDateRow {
                    width: parent.width
                    visible: root.entry && root.entry.hasDeadline
                    title: qsTr("Date")
                    tint: TindrelStyle.pair(root.typeInfo.tintLight, root.typeInfo.tintDark)
                    date: root.entry ? root.entry.deadline : TaskCreation.now()
                    onPicked: value => root.entry.deadline = value
                }
            }

            QuickCreateSection {
                width: parent.width
                Row {
                    spacing: 6
                    TindrelSymbol { anchors.verticalCenter: parent.verticalCenter; name: "bolt.fill"; size: 12; color: TindrelStyle.secondaryText }
                    TindrelText {
                        objectName: "defaultsSummary"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.entry ? root.entry.defaultsSummary : ""
                        color: TindrelStyle.secondaryText
                        font.pixelSize: TindrelStyle.captionSize + 1
                    }
                }
                Row {
                    spacing: 6
                    visible: root.entry && root.entry.priority !== 1
                    readonly property color tone: root.entry && root.entry.priority === 2 ? "#e5484d" : TindrelStyle.secondaryText
                    TindrelSymbol { anchors.verticalCenter: parent.verticalCenter; name: root.entry ? root.entry.prioritySymbol : ""; size: 12; color: parent.tone }
                    TindrelText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.entry ? root.entry.priorityTitle : ""
                        color: parent.tone
                        font.pixelSize: TindrelStyle.captionSize + 1
                    }
                }
            }
        }
    }
}
