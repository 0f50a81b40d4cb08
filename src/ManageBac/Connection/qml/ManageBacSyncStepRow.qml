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
        // A small indeterminate spinner: an open ring turning.
        Rectangle {
            id: spinner
            anchors.centerIn: parent
            width: 18; height: 18
            radius: 9
            visible: row.stepState === "active"
            color: "transparent"
            border.width: 2
            border.color: Theme.blue
            Rectangle { width: 8; height: 8; color: TindrelStyle.controlBackground; anchors.top: parent.top; anchors.right: parent.right }
            RotationAnimator on rotation { from: 0; to: 360; duration: 900; loops: Animation.Infinite; running: spinner.visible }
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
