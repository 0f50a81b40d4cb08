import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.Theme
import Tindrel.Create

// The first screen of task creation: quick entry, AI-assisted creation and one card per task type
// the student's curriculum and subjects allow. It routes and keeps no state; it is the root of the
// navigation stack its host supplies.
CreatePage {
    id: root
    // The app-wide store the offered types follow (the creation environment's when not given).
    property var store: null
    property bool showsClose: false
    // AI-assisted creation; its row shows once a screen for it is given.
    property Component intelligenceComponent: null
    // The academic-planning editor the full form shows (given by the host that has it).
    property Component planningEditor: null
    signal closeRequested()
    signal completed()

    readonly property CreateTaskChooserState chooser: chooserState

    // A host without a store of its own hands on undefined: the services' store is followed then.
    CreateTaskChooserState { id: chooserState; services: TaskServices; store: root.store ? root.store : null }

    function open(component, properties) {
        const page = StackView.view.push(component, properties)
        if (page && page.completed)
            page.completed.connect(root.completed)
        return page
    }

    Component {
        id: formPage
        CreateTaskFormView {
            planningEditor: root.planningEditor
        }
    }
    Component {
        id: quickPage
        QuickCreateTaskView {}
    }

    TindrelBackground {}

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: content.height + 18 + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded; visible: false }

        Column {
            id: content
            x: 20
            y: 18
            width: flick.width - 40
            spacing: 20

            Item {
                width: parent.width
                height: Math.max(title.implicitHeight, close.visible ? close.height : 0)
                Text {
                    textFormat: Text.PlainText
                    id: title
                    anchors.left: parent.left
                    anchors.top: parent.top
                    text: qsTr("New Task")
                    color: TindrelStyle.ink
                    font.pixelSize: 26
                    font.bold: true
                    Accessible.role: Accessible.Heading
                }
                CloseCreateButton {
                    id: close
                    objectName: "closeButton"
                    anchors.right: parent.right
                    anchors.top: parent.top
                    visible: root.showsClose
                    onClicked: root.closeRequested()
                }
            }

            AbstractButton {
                id: quickCard
                objectName: "quickCreateCard"
                width: parent.width
                implicitHeight: quickRow.implicitHeight + 32
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Quick Create")
                onClicked: root.open(quickPage, {})
                Keys.onReturnPressed: clicked()
                background: Item {
                    GlassPanel {
                        anchors.fill: parent
                        padding: 16
                        cornerRadius: 18
                        tint: Qt.rgba(Theme.amber.r, Theme.amber.g, Theme.amber.b, 0.12)
                        interactive: true
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 18
                        color: TindrelStyle.dark ? "#ffffff" : "#000000"
                        opacity: quickCard.pressed ? 0.06 : (quickCard.hovered ? 0.03 : 0)
                    }
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: -3
                        radius: 21
                        color: "transparent"
                        border.width: 2
                        border.color: TindrelStyle.focusRing
                        visible: quickCard.visualFocus
                    }
                }
                contentItem: Item {
                    Row {
                        id: quickRow
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 32
                        spacing: 14
                        Rectangle {
                            width: 44
                            height: 44
                            radius: 14
                            color: Qt.rgba(Theme.amber.r, Theme.amber.g, Theme.amber.b, 0.14)
                            TindrelSymbol { anchors.centerIn: parent; name: "bolt.fill"; size: 20; color: Theme.amber }
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 44 - 14 - 14 - 14
                            spacing: 4
                            Text {
                                textFormat: Text.PlainText
                                text: qsTr("Quick Create")
                                color: TindrelStyle.ink
                                font.pixelSize: TindrelStyle.headlineSize + 2
                                font.bold: true
                            }
                            Text {
                                textFormat: Text.PlainText
                                width: parent.width
                                text: qsTr("Just add a title, subject, and date.")
                                color: TindrelStyle.secondaryText
                                font.pixelSize: TindrelStyle.captionSize + 1
                                elide: Text.ElideRight
                            }
                        }
                        TindrelSymbol { anchors.verticalCenter: parent.verticalCenter; name: "chevron.right"; size: 14; color: TindrelStyle.secondaryText }
                    }
                }
            }

            AbstractButton {
                id: aiRow
                objectName: "intelligenceRow"
                visible: root.intelligenceComponent !== null
                width: parent.width
                implicitHeight: 44
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: root.chooser ? root.chooser.intelligenceTitle : ""
                onClicked: root.open(root.intelligenceComponent, {})
                background: Rectangle {
                    radius: 12
                    color: aiRow.hovered ? TindrelStyle.quaternaryFill : "transparent"
                    border.width: aiRow.visualFocus ? 2 : 0
                    border.color: TindrelStyle.focusRing
                }
                contentItem: Item {
                    Row {
                        x: 16
                        width: parent.width - 32
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 14
                        Item {
                            width: 44
                            height: 36
                            TindrelSymbol { anchors.centerIn: parent; name: "sparkles"; size: 20; color: TindrelStyle.blue }
                        }
                        Text {
                            textFormat: Text.PlainText
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 44 - 14 - 14 - 14
                            text: root.chooser ? root.chooser.intelligenceTitle : ""
                            color: TindrelStyle.ink
                            font.pixelSize: TindrelStyle.headlineSize + 2
                            font.weight: Font.DemiBold
                        }
                        TindrelSymbol { anchors.verticalCenter: parent.verticalCenter; name: "chevron.right"; size: 14; color: TindrelStyle.secondaryText }
                    }
                }
            }

            Grid {
                id: grid
                objectName: "typeGrid"
                width: parent.width
                columns: 2
                rowSpacing: 12
                columnSpacing: 12
                Repeater {
                    model: root.chooser ? root.chooser.taskTypes : []
                    delegate: CreateTypeCard {
                        required property var modelData
                        objectName: "typeCard_" + modelData.type
                        width: (grid.width - grid.columnSpacing) / 2
                        type: modelData.type
                        title: modelData.title
                        symbol: modelData.symbol
                        tint: TindrelStyle.pair(modelData.tintLight, modelData.tintDark)
                        onClicked: root.open(formPage, { taskType: modelData.type })
                    }
                }
            }
        }
    }
}
