import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Intelligence.Models

// The speed, remaining time and requests figures of one monitor: side by side when the row fits
// the width it is given, else stacked.
Item {
    id: label

    required property DownloadMonitor monitor
    // The state of an enclosing panel, so both read the one set of texts; made here when absent.
    property DownloadActivityState activity: ownState
    readonly property bool stacked: width > 0 && row.implicitWidth > width

    implicitWidth: row.implicitWidth
    implicitHeight: stacked ? column.implicitHeight : row.implicitHeight

    DownloadActivityState {
        id: ownState
        monitor: label.activity === ownState ? label.monitor : null
    }

    component Figure: Row {
        id: figure
        property string symbol
        property string value
        property string accessibleText
        spacing: 4
        Accessible.role: Accessible.StaticText
        Accessible.name: accessibleText
        TindrelSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: figure.symbol
            size: 13
            color: TindrelStyle.secondaryText
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: figure.value
            color: TindrelStyle.primaryText
            font.pixelSize: TindrelStyle.calloutSize
            textFormat: Text.PlainText
            Accessible.ignored: true
        }
    }

    component Figures: Repeater {
        model: 3
        delegate: Component {
            Figure {
                required property int index
                visible: index !== 1 || label.activity.etaVisible
                symbol: ["speedometer", "clock", "point.3.connected.trianglepath.dotted"][index]
                value: [label.activity.speedText, label.activity.etaText, label.activity.requestsText][index]
                accessibleText: [label.activity.speedAccessibleText, label.activity.etaAccessibleText,
                                 label.activity.requestsAccessibleText][index]
                ToolTip.visible: index === 2 && hover.hovered
                ToolTip.text: label.activity.requestsHelp
                ToolTip.delay: 600
                HoverHandler { id: hover; enabled: index === 2 }
            }
        }
    }

    RowLayout {
        id: row
        objectName: "rateRow"
        visible: !label.stacked
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Figures {}
    }
    ColumnLayout {
        id: column
        objectName: "rateColumn"
        visible: label.stacked
        spacing: 4
        Figures {}
    }
}
