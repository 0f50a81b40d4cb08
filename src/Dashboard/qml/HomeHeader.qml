import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// The greeting and the current curriculum's capsule.
RowLayout {
    id: header
    property string greeting
    property string badge
    /** {raw, badge, title} per curriculum. */
    property var curricula: []
    signal curriculumSelected(string raw)
    spacing: 12

    TindrelText {
        Layout.fillWidth: true
        text: header.greeting
        font.pixelSize: 26
        font.bold: true
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 26 * 0.82
        elide: Text.ElideRight
        Accessible.role: Accessible.Heading
    }
    Rectangle {
        objectName: "curriculumBadge"
        visible: header.badge.length > 0
        implicitHeight: 44
        implicitWidth: badgeRow.implicitWidth + 32
        radius: height / 2
        color: Qt.rgba(TindrelStyle.blue.r, TindrelStyle.blue.g, TindrelStyle.blue.b, 0.22)
        RowLayout {
            id: badgeRow
            anchors.centerIn: parent
            spacing: 6
            TindrelText {
                text: header.badge
                font.pixelSize: TindrelStyle.subheadlineSize
                font.bold: true
                color: TindrelStyle.blue
            }
            TindrelSymbol { name: "chevron.down"; size: 10; color: TindrelStyle.blue }
        }
        Accessible.role: Accessible.ButtonMenu
        Accessible.name: header.badge
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: curriculumMenu.popup(0, parent.height + 4)
        }
        TindrelLazyMenu {
            id: curriculumMenu
            Menu {
                Repeater {
                    model: header.curricula
                    delegate: MenuItem {
                        required property var modelData
                        text: modelData.title
                        onTriggered: header.curriculumSelected(modelData.raw)
                    }
                }
            }
        }
    }
}
