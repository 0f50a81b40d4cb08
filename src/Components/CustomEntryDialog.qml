import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The add-entry alert of the chip pickers: a title, a message, one field, "Add" and "Cancel".
// The field is emptied by both buttons, so it is empty each time the alert opens.
Dialog {
    id: root
    property string message
    property alias placeholder: field.placeholderText
    property alias customTitle: field.text
    signal added(string text)

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: 340
    padding: 20
    topPadding: 18
    focus: true
    closePolicy: Popup.CloseOnEscape

    onOpened: field.forceActiveFocus()
    onAccepted: { const text = field.text; field.text = ""; added(text) }
    onRejected: field.text = ""

    background: Rectangle {
        radius: 14
        color: TindrelStyle.dark ? "#2c2c2e" : "#f6f6f6"
        border.width: 0.75
        border.color: TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.16) : Qt.rgba(0, 0, 0, 0.12)
    }
    header: null
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.25) }

    component DialogButton: AbstractButton {
        id: button
        property bool primary: false
        focusPolicy: Qt.StrongFocus
        implicitWidth: Math.max(86, caption.implicitWidth + 28)
        implicitHeight: 30
        Accessible.role: Accessible.Button
        Accessible.name: text
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        background: Rectangle {
            radius: 8
            color: button.primary ? TindrelStyle.blue : TindrelStyle.quaternaryFill
            opacity: button.pressed ? 0.8 : 1
            border.width: button.visualFocus ? 2 : 0
            border.color: TindrelStyle.focusRing
        }
        contentItem: TindrelText {
            id: caption
            text: button.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: button.primary ? TindrelStyle.onAccent : TindrelStyle.ink
            font.weight: Font.DemiBold
        }
    }

    contentItem: ColumnLayout {
        spacing: 10
        TindrelText {
            Layout.fillWidth: true
            text: root.title
            font.pixelSize: TindrelStyle.headlineSize
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        TindrelText {
            Layout.fillWidth: true
            text: root.message
            font.pixelSize: TindrelStyle.calloutSize
            color: TindrelStyle.secondaryText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        TextField {
            id: field
            Layout.fillWidth: true
            Layout.topMargin: 4
            color: TindrelStyle.ink
            placeholderTextColor: TindrelStyle.secondaryText
            selectByMouse: true
            leftPadding: 8
            rightPadding: 8
            Accessible.name: placeholderText
            onAccepted: root.accept()
            background: Rectangle {
                implicitHeight: 30
                radius: 7
                color: TindrelStyle.controlBackground
                border.width: field.activeFocus ? 2 : 1
                border.color: field.activeFocus ? TindrelStyle.focusRing : TindrelStyle.quaternaryFill
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 6
            spacing: 10
            Item { Layout.fillWidth: true }
            DialogButton {
                text: qsTr("Cancel")
                onClicked: root.reject()
            }
            DialogButton {
                text: qsTr("Add")
                primary: true
                onClicked: root.accept()
            }
        }
    }
}
