import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Theme

// One step of a sync: its state icon and title; the whole row is its own hit area, with no action.
RowLayout {
    id: row
    property string title
    /** "waiting", "active", "completed", "warning" or "failed". */
    property string stepState: "waiting"

    spacing: 12
    Layout.fillWidth: true
    Layout.minimumHeight: 42
    Accessible.role: Accessible.ListItem
    Accessible.name: title

    Item {
        Layout.preferredWidth: 24
        Layout.preferredHeight: 24
        BusyIndicator {
            anchors.centerIn: parent
            width: 20; height: 20
            visible: row.stepState === "active"
            running: visible
        }
        TindrelSymbol {
            objectName: "stepIcon"
            anchors.centerIn: parent
            visible: row.stepState !== "active"
            size: 20
            name: row.stepState === "completed" ? "checkmark.circle.fill"
                : row.stepState === "warning" ? "exclamationmark.triangle.fill"
                : row.stepState === "failed" ? "xmark.circle.fill" : "circle"
            color: row.stepState === "completed" ? Theme.green
                 : row.stepState === "warning" ? (Theme.dark ? "#ff9f0a" : "#f08c00")
                 : row.stepState === "failed" ? (Theme.dark ? "#ff453a" : "#e0352b")
                 : Qt.rgba(TindrelStyle.primaryText.r, TindrelStyle.primaryText.g, TindrelStyle.primaryText.b, 0.3)
        }
    }
    TindrelText {
        Layout.fillWidth: true
        text: row.title
        font.weight: row.stepState === "active" ? Font.DemiBold : Font.Normal
        color: row.stepState === "waiting" ? TindrelStyle.secondaryText : TindrelStyle.primaryText
        elide: Text.ElideRight
    }
}
