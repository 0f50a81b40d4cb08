import QtQuick
import QtQuick.Layouts
import Tindrel.Components

// A labelled row of the settings panel: the label (with its symbol) left, the value right.
RowLayout {
    id: row
    property string label
    property string value
    property string symbol

    Layout.fillWidth: true
    Layout.minimumHeight: 30
    spacing: 8
    Accessible.role: Accessible.StaticText
    Accessible.name: label + ": " + value

    TindrelSymbol {
        visible: row.symbol.length > 0
        name: row.symbol
        size: 16
        color: row.symbol === "checkmark.circle.fill" ? TindrelStyle.green : TindrelStyle.primaryText
    }
    TindrelText { Layout.fillWidth: true; text: row.label; elide: Text.ElideRight }
    TindrelText { objectName: "rowValue"; text: row.value; color: TindrelStyle.secondaryText }
}
