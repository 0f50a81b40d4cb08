import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// One help article: its title and body, centred at a readable width.
Page {
    id: page
    property var article: ({ title: "", body: "" })
    property string pageTitle

    objectName: "helpArticle"
    title: pageTitle
    background: Rectangle { color: TindrelStyle.windowBackground }
    header: ToolBar {
        visible: page.StackView.view !== null
        background: Rectangle { color: "transparent" }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            ToolButton {
                objectName: "helpBack"
                icon.source: Symbols.url("chevron.left")
                icon.color: TindrelStyle.ink
                Accessible.name: qsTr("Back")
                onClicked: page.StackView.view.pop()
            }
            Label { Layout.fillWidth: true; text: page.pageTitle; font.bold: true; horizontalAlignment: Text.AlignHCenter }
            Item { implicitWidth: 40 }
        }
    }
    focus: true
    Keys.onEscapePressed: if (StackView.view) StackView.view.pop()

    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth
        ColumnLayout {
            width: Math.min(620, parent.width - 48)
            x: (parent.width - width) / 2
            y: 24
            spacing: 20
            TindrelText {
                Layout.fillWidth: true
                text: page.article.title
                font.pixelSize: 17
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
            TextEdit {
                Layout.fillWidth: true
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                text: page.article.body
                color: TindrelStyle.ink
                font.pixelSize: TindrelStyle.bodySize
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Item { Layout.minimumHeight: 24 }
        }
    }
}
