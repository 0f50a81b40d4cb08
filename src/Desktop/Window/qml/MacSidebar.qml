import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Desktop.Window
import Tindrel.Profile
import Tindrel.WritingProcess

// The sidebar column: the name, the task search, the pages in two sections, the pinned tasks,
// and the foot bar with the account and help buttons whose cards float above it.
Rectangle {
    id: sidebar
    objectName: "sidebar"
    required property var viewState
    readonly property alias state: sidebarState
    signal openHelp(string category)

    color: TindrelStyle.pair(Qt.rgba(0, 0, 0, 0.035), Qt.rgba(1, 1, 1, 0.035))

    MacSidebarState {
        id: sidebarState
        window: sidebar.viewState
    }
    WritingRecordingIndicator { id: recorderIndicator }
    WindowFirstFrame {
        id: firstFrame
        target: sidebar.Window.window
    }

    // Page rows and pinned rows in one keyboard-navigable list; only page rows can be the selection.
    readonly property var entries: {
        const list = []
        for (const row of sidebarState.rows)
            list.push({ kind: "page", raw: row.raw, title: row.title, symbol: row.symbol,
                        section: row.section, badgeText: row.badgeText, id: "" })
        for (const task of sidebarState.pinnedTasks)
            list.push({ kind: "pinned", raw: "", title: task.title, symbol: task.symbol,
                        section: qsTr("Pinned Tasks"), badgeText: "", id: task.id })
        return list
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TindrelText {
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 10
            Layout.bottomMargin: 8
            text: qsTr("Tindrel")
            font.pixelSize: 22
            font.bold: true
            Accessible.role: Accessible.Heading
        }
        TextField {
            id: search
            objectName: "sidebarSearch"
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            Layout.bottomMargin: 8
            implicitHeight: 28
            placeholderText: qsTr("Search Tasks")
            leftPadding: 28
            rightPadding: clear.visible ? 26 : 8
            Accessible.name: qsTr("Search Tasks")
            // Only the student's own edits run the search action; a text set from outside does not.
            onTextEdited: sidebarState.searchEdited(text)
            onAccepted: sidebarState.searchEdited(text)
            Keys.onDownPressed: pages.forceActiveFocus()
            Connections {
                target: sidebar.viewState
                function onSearchTextChanged() {
                    if (search.text !== sidebar.viewState.searchText)
                        search.text = sidebar.viewState.searchText
                }
            }
            TindrelSymbol {
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                name: "magnifyingglass"
                size: 14
                color: TindrelStyle.secondaryText
            }
            AbstractButton {
                id: clear
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                visible: search.text.length > 0
                focusPolicy: Qt.NoFocus
                Accessible.name: qsTr("Clear")
                contentItem: TindrelSymbol { name: "xmark"; size: 12; color: TindrelStyle.secondaryText }
                onClicked: {
                    search.clear()
                    sidebarState.searchEdited("")
                }
            }
        }

        ListView {
            id: pages
            objectName: "sidebarList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            // A list that fits draws nothing outside itself: the first frame, which a software
            // renderer would otherwise draw with a clipped set of shader variants, needs no clip.
            clip: firstFrame.drawn || contentHeight > height
            model: sidebar.entries
            keyNavigationEnabled: false
            activeFocusOnTab: true
            boundsBehavior: Flickable.StopAtBounds
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Sidebar")

            section.property: "section"
            section.delegate: TindrelText {
                required property string section
                width: ListView.view.width
                height: section.length > 0 ? 30 : 0
                visible: section.length > 0
                leftPadding: 16
                topPadding: 12
                text: section
                font.pixelSize: TindrelStyle.captionSize
                font.weight: Font.DemiBold
                color: TindrelStyle.secondaryText
            }

            function selectedIndex() {
                for (let i = 0; i < sidebar.entries.length; ++i)
                    if (sidebar.entries[i].kind === "page" && sidebar.entries[i].raw === sidebar.viewState.page)
                        return i
                return 0
            }
            function move(step) {
                const next = Math.max(0, Math.min(count - 1, currentIndex + step))
                currentIndex = next
                // As in a desktop sidebar, moving onto a page shows it at once.
                if (sidebar.entries[next].kind === "page")
                    sidebarState.choose(sidebar.entries[next].raw)
            }
            function activateCurrent() {
                const entry = sidebar.entries[currentIndex]
                if (!entry)
                    return
                if (entry.kind === "page")
                    sidebarState.choose(entry.raw)
                else
                    sidebarState.choosePinnedTask(entry.id)
            }
            onActiveFocusChanged: if (activeFocus) currentIndex = selectedIndex()
            Keys.onDownPressed: move(1)
            Keys.onUpPressed: currentIndex === 0 ? search.forceActiveFocus() : move(-1)
            Keys.onReturnPressed: activateCurrent()
            Keys.onEnterPressed: activateCurrent()
            Keys.onSpacePressed: activateCurrent()
            Keys.onMenuPressed: if (currentItem && currentItem.openMenu) currentItem.openMenu(20, currentItem.height)
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier) && currentItem && currentItem.openMenu) {
                    currentItem.openMenu(20, currentItem.height)
                    event.accepted = true
                }
            }

            delegate: Loader {
                id: rowLoader
                required property var modelData
                required property int index
                width: ListView.view.width
                sourceComponent: modelData.kind === "page" ? pageRow : pinnedRow
                readonly property bool keyboardCurrent: pages.activeFocus && pages.currentIndex === index
                function openMenu(x, y) { if (item && item.openMenu) item.openMenu(x, y) }

                Component {
                    id: pageRow
                    MacSidebarRow {
                        objectName: "sidebarRow_" + rowLoader.modelData.raw
                        symbol: rowLoader.modelData.symbol
                        title: rowLoader.modelData.title
                        badgeText: rowLoader.modelData.badgeText
                        recorderDot: rowLoader.modelData.raw === "writingProcess" ? recorderIndicator.state : ""
                        selected: sidebar.viewState.selection === rowLoader.modelData.raw
                        keyboardCurrent: rowLoader.keyboardCurrent
                        onClicked: {
                            pages.currentIndex = rowLoader.index
                            sidebarState.choose(rowLoader.modelData.raw)
                        }
                    }
                }
                Component {
                    id: pinnedRow
                    MacPinnedTaskRow {
                        objectName: "pinnedTaskRow"
                        symbol: rowLoader.modelData.symbol
                        title: rowLoader.modelData.title
                        keyboardCurrent: rowLoader.keyboardCurrent
                        onChoose: sidebarState.choosePinnedTask(rowLoader.modelData.id)
                        onUnpin: sidebarState.unpinTask(rowLoader.modelData.id)
                    }
                }
            }
        }

        Rectangle { Layout.fillWidth: true; height: 1; color: TindrelStyle.quaternaryFill }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 10
            Layout.bottomMargin: 10
            spacing: 8

            AbstractButton {
                id: accountButton
                objectName: "accountButton"
                Layout.fillWidth: true
                implicitHeight: 32
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.Button
                Accessible.name: sidebarState.accountTitle
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: sidebarState.toggleAccountMenu()
                background: Item { TindrelFocusRing { shown: accountButton.visualFocus } }
                contentItem: RowLayout {
                    spacing: 9
                    ProfileAvatarView { name: sidebarState.userName; size: 28 }
                    TindrelText {
                        Layout.fillWidth: true
                        text: sidebarState.accountTitle
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
            }
            MacToolbarButton {
                objectName: "helpButton"
                symbol: "questionmark.circle"
                helpText: qsTr("Help and Feedback")
                onClicked: sidebarState.toggleHelp()
            }
        }
    }

    // The floating cards, above the foot bar.
    Item {
        id: cards
        z: 10
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.bottomMargin: 56
        height: cardLoader.item ? cardLoader.item.implicitHeight : 0

        // Each card is read from its file the first time it opens; a start shows neither.
        Loader {
            id: cardLoader
            width: parent.width
            anchors.bottom: parent.bottom
            source: sidebarState.isShowingAccountMenu ? "MacAccountMenu.qml"
                    : sidebarState.isShowingHelp ? "MacHelpMenu.qml" : ""
            onLoaded: {
                if (sidebarState.isShowingAccountMenu) {
                    item.userName = Qt.binding(() => sidebarState.userName)
                    item.accountTitle = Qt.binding(() => sidebarState.accountTitle)
                    item.openProfile.connect(sidebarState.openProfile)
                    item.openSettings.connect(sidebarState.openSettings)
                } else {
                    item.entries = Qt.binding(() => sidebarState.helpEntries)
                    // The card closes as the help centre opens, so it is not still open when that closes.
                    item.openHelp.connect((category) => {
                        if (sidebarState.isShowingHelp)
                            sidebarState.toggleHelp()
                        sidebar.openHelp(category)
                    })
                }
                item.forceActiveFocus()
                appear.restart()
            }
            // Escape from any row of the open card closes it; the account card hands the focus back.
            Keys.onEscapePressed: {
                if (sidebarState.isShowingAccountMenu) {
                    sidebarState.toggleAccountMenu()
                    accountButton.forceActiveFocus()
                } else if (sidebarState.isShowingHelp) {
                    sidebarState.toggleHelp()
                }
            }
        }
        ParallelAnimation {
            id: appear
            NumberAnimation { target: cardLoader; property: "opacity"; from: 0; to: 1; duration: 180; easing.type: Easing.OutCubic }
            NumberAnimation { target: cardLoader; property: "anchors.bottomMargin"; from: -16; to: 0; duration: 180; easing.type: Easing.OutCubic }
        }
    }
}
