import QtQuick
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Onboarding.Entrance

// The two planning links below the header: Today and This Week, with their counts.
RowLayout {
    id: strip
    property string todaySummary
    property string weekSummary
    signal open(string page)
    spacing: 12

    PlanningLink {
        page: "today"
        title: qsTr("Today")
        subtitle: strip.todaySummary
        symbol: "sun.max.fill"
        tint: TindrelStyle.dark ? Qt.rgba(1.00, 0.72, 0.30, 1) : Qt.rgba(0.92, 0.55, 0.16, 1)
        EntranceLanding.mark: "today"
    }
    PlanningLink {
        page: "week"
        title: qsTr("This Week")
        subtitle: strip.weekSummary
        symbol: "calendar.badge.checkmark"
        tint: TindrelStyle.blue
        EntranceLanding.mark: "week"
    }

    component PlanningLink: GlassPanel {
        id: link
        property string page
        objectName: "planningLink_" + page
        property string title
        property string subtitle
        property string symbol
        property color tint
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        padding: 14
        cornerRadius: 18
        implicitWidth: 200
        implicitHeight: Math.max(64, lines.implicitHeight) + 28
        Accessible.role: Accessible.Link
        Accessible.name: title
        Accessible.description: subtitle
        activeFocusOnTab: true
        Keys.onReturnPressed: strip.open(page)
        Keys.onSpacePressed: strip.open(page)
        ColumnLayout {
            id: lines
            width: link.width - 28
            spacing: 9
            TindrelSymbol { name: link.symbol; size: 16; color: link.tint }
            TindrelText { text: link.title; font.pixelSize: TindrelStyle.headlineSize; font.bold: true }
            TindrelText {
                Layout.fillWidth: true
                text: link.subtitle
                font.pixelSize: TindrelStyle.captionSize
                color: TindrelStyle.secondaryText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        MouseArea {
            anchors.fill: parent
            anchors.margins: -14
            cursorShape: Qt.PointingHandCursor
            onClicked: strip.open(link.page)
        }
        TindrelFocusRing { shown: link.activeFocus }
    }
}
