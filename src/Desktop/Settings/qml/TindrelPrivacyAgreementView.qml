import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// The agreement sheet: one document's text, selectable, closed with "Done" or Return.
Popup {
    id: sheet

    property string document: "terms"

    function show(which) {
        document = which
        open()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    width: parent ? Math.max(Math.min(610, parent.width - 40), Math.min(530, parent.width)) : 610
    height: parent ? Math.max(Math.min(570, parent.height - 40), Math.min(420, parent.height)) : 570

    TindrelAgreementDocument { id: documents }

    background: Rectangle {
        radius: 12
        color: TindrelStyle.windowBackground
        border.color: TindrelStyle.quaternaryFill
    }

    contentItem: ColumnLayout {
        spacing: 0

        ScrollView {
            id: scroll
            objectName: "agreementScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true

            ColumnLayout {
                width: scroll.availableWidth
                spacing: 20

                Item { implicitHeight: 8 }
                Label {
                    objectName: "agreementTitle"
                    Layout.fillWidth: true
                    Layout.leftMargin: 28
                    Layout.rightMargin: 28
                    text: documents.title(sheet.document)
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 22
                    font.bold: true
                    color: TindrelStyle.primaryText
                    Accessible.role: Accessible.Heading
                }
                Label {
                    Layout.fillWidth: true
                    Layout.leftMargin: 28
                    Layout.rightMargin: 28
                    Layout.topMargin: -12
                    text: qsTr("Tindrel for Linux")
                    textFormat: Text.PlainText
                    color: TindrelStyle.secondaryText
                }
                Repeater {
                    objectName: "agreementSections"
                    model: documents.sections(sheet.document)
                    delegate: ColumnLayout {
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.leftMargin: 28
                        Layout.rightMargin: 28
                        spacing: 6
                        Label {
                            Layout.fillWidth: true
                            text: modelData.heading
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: TindrelStyle.headlineSize
                            font.bold: true
                            color: TindrelStyle.primaryText
                            Accessible.role: Accessible.Heading
                        }
                        TextEdit {
                            Layout.fillWidth: true
                            text: modelData.body
                            textFormat: TextEdit.PlainText
                            wrapMode: TextEdit.Wrap
                            readOnly: true
                            selectByMouse: true
                            selectByKeyboard: true
                            font.pixelSize: TindrelStyle.bodySize
                            color: TindrelStyle.primaryText
                            selectionColor: TindrelStyle.focusRing
                        }
                    }
                }
                Item { implicitHeight: 8 }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: TindrelStyle.quaternaryFill
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 18
            Item { Layout.fillWidth: true }
            Button {
                objectName: "agreementDone"
                text: qsTr("Done")
                highlighted: true
                onClicked: sheet.close()
            }
        }
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: sheet.opened
        onActivated: sheet.close()
    }
}
