import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// One page row of the sidebar: symbol, title, an optional recorder dot and the unread badge.
ItemDelegate {
    id: row
    property string symbol
    property string title
    property bool selected: false
    property string badgeText
    /** "recording", "paused" or empty: the recorder's dot on the Writing Process row. */
    property string recorderDot
    property bool keyboardCurrent: false

    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: 30
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    Accessible.role: Accessible.ListItem
    Accessible.name: title
    Accessible.selected: selected

    background: Rectangle {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        radius: 6
        color: row.selected ? Qt.rgba(TindrelStyle.ink.r, TindrelStyle.ink.g, TindrelStyle.ink.b, 0.11)
              : row.hovered ? Qt.rgba(TindrelStyle.ink.r, TindrelStyle.ink.g, TindrelStyle.ink.b, 0.05) : "transparent"
        TindrelFocusRing { radius: 8; anchors.margins: 0; shown: row.keyboardCurrent }
    }
    contentItem: RowLayout {
        spacing: 9
        Item {
            Layout.leftMargin: 14
            implicitWidth: 22
            implicitHeight: 22
            TindrelSymbol {
                anchors.centerIn: parent
                name: row.symbol
                size: 18
                color: row.selected ? TindrelStyle.primaryText : TindrelStyle.blue
            }
        }
        TindrelText {
            Layout.fillWidth: true
            text: row.title
            elide: Text.ElideRight
            color: TindrelStyle.primaryText
        }
        Rectangle {
            objectName: "recorderDot"
            visible: row.recorderDot.length > 0
            Layout.rightMargin: row.badgeText.length > 0 ? 0 : 14
            implicitWidth: 7
            implicitHeight: 7
            radius: 3.5
            color: row.recorderDot === "recording" ? TindrelStyle.pair("#ff3b30", "#ff453a") : TindrelStyle.pair("#ff9500", "#ff9f0a")
        }
        Rectangle {
            visible: row.badgeText.length > 0
            Layout.rightMargin: 14
            implicitWidth: Math.max(20, badge.implicitWidth + 10)
            implicitHeight: 18
            radius: 9
            color: TindrelStyle.quaternaryFill
            TindrelText {
                id: badge
                anchors.centerIn: parent
                text: row.badgeText
                font.pixelSize: TindrelStyle.captionSize
                font.weight: Font.DemiBold
                color: TindrelStyle.secondaryText
            }
        }
    }
}
