import QtQuick
import QtQuick.Controls

// A toggle chip of a grid of choices. A locked chip still runs its action on every click.
AbstractButton {
    id: root
    property string title
    property bool isSelected: false
    property bool isLocked: false
    // A course level is shown as a mark of its own, so that the HL and SL chips of one long
    // subject name stay apart when the name is cut; the whole name is the chip's tooltip.
    readonly property var levelMatch: /^(.*\S)\s+(HL|SL)$/.exec(title)
    readonly property string baseTitle: levelMatch ? levelMatch[1] : title
    readonly property string level: levelMatch ? levelMatch[2] : ""

    hoverEnabled: true
    ToolTip.visible: hovered && label.truncated
    ToolTip.text: title
    ToolTip.delay: 500

    focusPolicy: Qt.StrongFocus
    implicitWidth: row.implicitWidth + 24 + 24
    implicitHeight: Math.max(50, row.implicitHeight + 12)
    leftPadding: 12
    rightPadding: 12

    Accessible.role: Accessible.CheckBox
    Accessible.name: title
    Accessible.checkable: true
    Accessible.checked: isSelected
    Accessible.description: isSelected ? qsTr("Selected") : qsTr("Not Selected")
    Accessible.onPressAction: clicked()
    Accessible.onToggleAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    readonly property color foreground: isSelected ? TindrelStyle.onAccent : TindrelStyle.ink

    background: Rectangle {
        radius: height / 2
        color: root.isSelected ? TindrelStyle.blue : TindrelStyle.controlFill
        border.width: root.isSelected ? 0 : 1
        border.color: TindrelStyle.controlStroke
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: TindrelStyle.dark ? "#ffffff" : "#000000"
            opacity: root.pressed ? 0.08 : (root.hovered ? 0.04 : 0)
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: height / 2
            color: "transparent"
            border.width: 2
            border.color: TindrelStyle.focusRing
            visible: root.visualFocus
        }
    }

    contentItem: Item {
        TextMetrics {
            id: titleMetrics
            font.pixelSize: TindrelStyle.subheadlineSize
            font.weight: Font.DemiBold
            text: root.baseTitle
        }
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 7
            readonly property real available: root.availableWidth
                - (check.visible ? check.width + spacing : 0) - (lock.visible ? lock.width + spacing : 0)
                - (levelMark.visible ? levelMark.implicitWidth + spacing : 0)

            TindrelSymbol {
                id: check
                visible: root.isSelected
                anchors.verticalCenter: parent.verticalCenter
                name: "checkmark"
                size: TindrelStyle.captionSize + 1
                color: root.foreground
            }
            TindrelText {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                // The unwrapped width from metrics: a wrapped text's implicit width follows its own width.
                width: Math.max(0, Math.min(Math.ceil(titleMetrics.advanceWidth) + 1, row.available))
                height: Math.ceil(TindrelStyle.subheadlineSize * 1.3 * 2)
                objectName: "chipTitle"
                text: root.baseTitle
                color: root.foreground
                font.pixelSize: TindrelStyle.subheadlineSize
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                fontSizeMode: Text.Fit
                minimumPixelSize: TindrelStyle.subheadlineSize * 0.78
                elide: Text.ElideRight
            }
            TindrelText {
                id: levelMark
                objectName: "chipLevel"
                visible: root.level.length > 0
                anchors.verticalCenter: parent.verticalCenter
                text: root.level
                color: root.foreground
                opacity: 0.8
                font.pixelSize: TindrelStyle.captionSize
                font.weight: Font.Bold
            }
            TindrelSymbol {
                id: lock
                visible: root.isLocked
                anchors.verticalCenter: parent.verticalCenter
                name: "lock.fill"
                size: TindrelStyle.caption2Size
                color: root.foreground
            }
        }
    }
}
