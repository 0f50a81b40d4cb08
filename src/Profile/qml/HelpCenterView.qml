import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Profile

// The searchable help centre. Standalone it is its own navigation stack with "Done"; otherwise
// it is only the list, and its host's `navigator` shows the articles.
Item {
    id: root
    property bool standalone: true
    property alias initialCategory: help.initialCategory
    property alias localeName: help.localeName
    property StackView navigator: stack
    readonly property alias help: help
    signal done()

    implicitWidth: 620
    implicitHeight: 580

    HelpCenterState { id: help }

    function openArticle(article) {
        root.navigator.push(articlePage, { article: article })
    }

    Component {
        id: articlePage
        HelpArticleView { pageTitle: help.articlePageTitle }
    }

    StackView {
        id: stack
        anchors.fill: parent
        visible: root.standalone
        initialItem: root.standalone ? listPage : null
    }

    Loader {
        anchors.fill: parent
        active: !root.standalone
        sourceComponent: listPage
    }

    Component {
        id: listPage
        Page {
            objectName: "helpCenterList"
            title: help.centreTitle
            background: Rectangle { color: TindrelStyle.windowBackground }
            header: ToolBar {
                visible: root.standalone
                background: Rectangle { color: "transparent" }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    Button {
                        objectName: "helpDone"
                        text: help.doneTitle
                        onClicked: root.done()
                    }
                    Label {
                        Layout.fillWidth: true
                        text: help.centreTitle
                        font.bold: true
                        horizontalAlignment: Text.AlignHCenter
                    }
                    Item { implicitWidth: 60 }
                }
            }

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 16
                spacing: 10

                TextField {
                    id: searchField
                    objectName: "helpSearch"
                    Layout.fillWidth: true
                    placeholderText: help.searchPrompt
                    Accessible.name: help.searchPrompt
                    text: help.query
                    onTextEdited: help.query = text
                    focus: true
                    Keys.onDownPressed: list.forceActiveFocus()
                }

                ListView {
                    id: list
                    objectName: "helpList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    spacing: 14
                    keyNavigationEnabled: true
                    model: help.sections
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}

                    header: TindrelText {
                        width: list.width
                        visible: help.showsIntroduction
                        height: visible ? implicitHeight + 14 : 0
                        text: help.introduction
                        color: TindrelStyle.secondaryText
                        wrapMode: Text.Wrap
                    }

                    delegate: ColumnLayout {
                        id: section
                        required property var modelData
                        width: list.width
                        spacing: 2
                        RowLayout {
                            spacing: 6
                            TindrelSymbol { name: section.modelData.symbol; size: 14; color: TindrelStyle.secondaryText }
                            TindrelText {
                                text: section.modelData.title
                                font.pixelSize: TindrelStyle.subheadlineSize
                                font.bold: true
                                color: TindrelStyle.secondaryText
                            }
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: articleColumn.implicitHeight
                            radius: 10
                            color: TindrelStyle.controlBackground
                            Column {
                                id: articleColumn
                                width: parent.width
                                Repeater {
                                    model: section.modelData.articles
                                    delegate: ItemDelegate {
                                        id: articleRow
                                        required property var modelData
                                        width: articleColumn.width
                                        topPadding: 4 + 6
                                        bottomPadding: 4 + 6
                                        Accessible.name: modelData.title
                                        contentItem: RowLayout {
                                            TindrelText {
                                                Layout.fillWidth: true
                                                text: articleRow.modelData.title
                                                wrapMode: Text.Wrap
                                            }
                                            TindrelSymbol { name: "chevron.right"; size: 12; color: TindrelStyle.secondaryText }
                                        }
                                        onClicked: root.openArticle(modelData)
                                        Keys.onReturnPressed: clicked()
                                    }
                                }
                            }
                        }
                    }

                    footer: ColumnLayout {
                        width: list.width
                        spacing: 6
                        Item { implicitHeight: 10 }
                        Button {
                            objectName: "reportIssue"
                            flat: true
                            text: help.reportLinkTitle
                            icon.source: Symbols.url("arrow.up.right.square")
                            icon.color: TindrelStyle.blue
                            palette.buttonText: TindrelStyle.blue
                            onClicked: help.openIssuePage()
                        }
                        TindrelText {
                            visible: text !== ""
                            text: help.versionText
                            color: TindrelStyle.secondaryText
                            font.pixelSize: TindrelStyle.captionSize
                        }
                    }
                }
            }

            ColumnLayout {
                objectName: "helpNoResults"
                anchors.centerIn: parent
                visible: help.showsNoResults
                spacing: 6
                TindrelSymbol { Layout.alignment: Qt.AlignHCenter; name: "magnifyingglass"; size: 36; color: TindrelStyle.secondaryText }
                TindrelText {
                    Layout.alignment: Qt.AlignHCenter
                    text: help.noResultsTitle
                    font.pixelSize: TindrelStyle.title3Size
                    font.bold: true
                }
                TindrelText {
                    Layout.alignment: Qt.AlignHCenter
                    text: help.noResultsHint
                    color: TindrelStyle.secondaryText
                }
            }
        }
    }
}
