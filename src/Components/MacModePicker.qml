import QtQuick
import QtQuick.Controls
import Tindrel.Components

// The segmented single choice of the desktop screens: a capsule track with a lens on the chosen
// segment that turns to glass while dragged and while it settles after a change. The owner keeps
// the value: bind `selection` and write back what `activated` reports.
Item {
    id: root
    property var selection
    property var values: []
    property string title
    property var label: function (value) { return String(value) }
    property var symbol: function (value) { return "circle" }
    property bool showsLabels: false
    property bool reduceMotion: false
    signal activated(var value)

    readonly property var labels: values.map(v => root.label(v))
    readonly property var symbols: values.map(v => root.symbol(v))
    readonly property alias selectedIndex: pickerState.selectedIndex

    implicitWidth: pickerState.preferredWidth
    implicitHeight: 38
    opacity: enabled ? 1 : 0.5
    activeFocusOnTab: true

    Accessible.role: Accessible.PageTabList
    Accessible.name: title
    Accessible.description: pickerState.selectedLabel
    Accessible.focusable: true
    Accessible.onIncreaseAction: pickerState.stepBy(1)
    Accessible.onDecreaseAction: pickerState.stepBy(-1)
    Keys.onLeftPressed: event => { pickerState.stepBy(-1); event.accepted = true }
    Keys.onRightPressed: event => { pickerState.stepBy(1); event.accepted = true }

    ModePickerState {
        id: pickerState
        values: root.values
        selection: root.selection
        labels: root.labels
        showsLabels: root.showsLabels
        enabled: root.enabled
        trackWidth: root.width
        onActivated: (value, index) => root.activated(value)
    }

    Component.onCompleted: pickerState.appeared()
    onVisibleChanged: if (visible) pickerState.appeared()

    // One choice's face: its text, or its symbol when texts are off.
    component ModeLabel: Item {
        property string text
        property string symbolName
        property bool showsText: false
        property real maximumWidth: 0
        property color color
        implicitWidth: showsText ? caption.implicitWidth : icon.width
        implicitHeight: showsText ? caption.implicitHeight : icon.height
        TindrelText {
            id: caption
            visible: parent.showsText
            anchors.centerIn: parent
            width: Math.max(0, Math.min(implicitWidth, parent.maximumWidth))
            text: parent.text
            color: parent.color
            font.pixelSize: 13
            font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 13 * 0.65
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        TindrelSymbol {
            id: icon
            visible: !parent.showsText
            anchors.centerIn: parent
            name: parent.symbolName
            size: 17
            color: parent.color
        }
    }

    Rectangle {
        id: track
        anchors.fill: parent
        radius: height / 2
        color: TindrelStyle.quaternaryFill
        opacity: 0.65
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: -3
        radius: height / 2
        color: "transparent"
        border.width: 2
        border.color: TindrelStyle.focusRing
        visible: root.activeFocus
    }

    Item {
        id: lens
        visible: pickerState.count > 0
        x: pickerState.lensX
        width: pickerState.lensWidth
        height: pickerState.lensHeight
        anchors.verticalCenter: parent.verticalCenter
        Accessible.ignored: true

        Behavior on x {
            enabled: !root.reduceMotion
            NumberAnimation {
                duration: pickerState.tracking ? 140 : 480
                easing.type: pickerState.tracking ? Easing.OutQuad : Easing.OutCubic
            }
        }
        Behavior on height {
            enabled: !root.reduceMotion
            NumberAnimation { duration: 180; easing.type: Easing.OutCubic }
        }

        // Resting look: the frosted capsule that carries the selected label.
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: TindrelStyle.regularMaterial
            border.width: 0.5
            border.color: TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.06)
            opacity: pickerState.glassActive ? 0 : 1
            Behavior on opacity {
                enabled: !root.reduceMotion && !pickerState.glassActive
                NumberAnimation { duration: 180 }
            }
        }
        // Glass look: clear, with a bright rim and a highlight, the segments showing through.
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            visible: pickerState.glassActive
            color: TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(1, 1, 1, 0.34)
            border.width: 1
            border.color: TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.42) : Qt.rgba(1, 1, 1, 0.95)
            // A hairline outside the rim lifts the clear lens off a light track.
            Rectangle {
                anchors.fill: parent
                anchors.margins: -1
                radius: height / 2
                color: "transparent"
                border.width: 1
                border.color: TindrelStyle.dark ? Qt.rgba(0, 0, 0, 0.35) : Qt.rgba(0, 0, 0, 0.12)
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: 1
                radius: height / 2
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.rgba(1, 1, 1, TindrelStyle.dark ? 0.16 : 0.5) }
                    GradientStop { position: 0.55; color: Qt.rgba(1, 1, 1, 0) }
                }
            }
        }
        ModeLabel {
            anchors.centerIn: parent
            visible: !pickerState.glassActive && pickerState.count > 0
            text: root.labels[pickerState.selectedIndex] ?? ""
            symbolName: root.symbols[pickerState.selectedIndex] ?? ""
            showsText: root.showsLabels
            maximumWidth: pickerState.segmentWidth - 12
            color: TindrelStyle.primaryText
        }
    }

    Row {
        anchors.fill: parent
        Repeater {
            model: pickerState.count
            delegate: Item {
                required property int index
                readonly property bool isSelected: index === pickerState.selectedIndex
                width: pickerState.segmentWidth
                height: 38
                Accessible.role: Accessible.PageTab
                Accessible.name: root.labels[index] ?? ""
                Accessible.selected: isSelected
                Accessible.selectable: true
                Accessible.onPressAction: pickerState.select(index)

                ModeLabel {
                    anchors.centerIn: parent
                    text: root.labels[parent.index] ?? ""
                    symbolName: root.symbols[parent.index] ?? ""
                    showsText: root.showsLabels
                    maximumWidth: pickerState.segmentWidth - 12
                    color: parent.isSelected ? TindrelStyle.primaryText : TindrelStyle.secondaryText
                    opacity: parent.isSelected && !pickerState.glassActive ? 0 : 1
                }
            }
        }
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        property real startX: 0
        // A click answers what the tip said: it stays away until the pointer leaves and comes back.
        property bool tipDismissed: false
        onContainsMouseChanged: if (!containsMouse) tipDismissed = false
        onPressed: mouse => { tipDismissed = true; startX = mouse.x; pickerState.dragMoved(startX, mouse.x) }
        onPositionChanged: mouse => { if (pressed) pickerState.dragMoved(startX, mouse.x) }
        onReleased: mouse => pickerState.dragEnded(mouse.x)
        onCanceled: pickerState.dragEnded(NaN)
    }

    ToolTip.visible: pointer.containsMouse && !pointer.pressed && !pointer.tipDismissed && pickerState.count > 0
    ToolTip.delay: 800
    ToolTip.text: root.labels[Math.max(0, Math.min(pickerState.count - 1, Math.floor(pointer.mouseX / Math.max(pickerState.segmentWidth, 1))))] ?? ""
}
