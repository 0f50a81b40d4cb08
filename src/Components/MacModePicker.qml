import QtQuick
import QtQuick.Controls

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
    readonly property alias selectedIndex: state.selectedIndex

    implicitWidth: state.preferredWidth
    implicitHeight: 38
    opacity: enabled ? 1 : 0.5
    activeFocusOnTab: true

    Accessible.role: Accessible.PageTabList
    Accessible.name: title
    Accessible.description: state.selectedLabel
    Accessible.focusable: true
    Accessible.onIncreaseAction: state.stepBy(1)
    Accessible.onDecreaseAction: state.stepBy(-1)
    Keys.onLeftPressed: event => { state.stepBy(-1); event.accepted = true }
    Keys.onRightPressed: event => { state.stepBy(1); event.accepted = true }

    ModePickerState {
        id: state
        values: root.values
        selection: root.selection
        labels: root.labels
        showsLabels: root.showsLabels
        enabled: root.enabled
        trackWidth: root.width
        onActivated: (value, index) => root.activated(value)
    }

    Component.onCompleted: state.appeared()
    onVisibleChanged: if (visible) state.appeared()

    component ModeLabel: Item {
        property int index
        property color color
        implicitWidth: root.showsLabels ? text.implicitWidth : icon.width
        implicitHeight: root.showsLabels ? text.implicitHeight : icon.height
        TindrelText {
            id: text
            visible: root.showsLabels
            anchors.centerIn: parent
            width: Math.min(implicitWidth, state.segmentWidth - 12)
            text: root.labels[index] ?? ""
            color: parent.color
            font.pixelSize: 13
            font.weight: Font.DemiBold
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 13 * 0.65
            elide: Text.ElideRight
        }
        TindrelSymbol {
            id: icon
            visible: !root.showsLabels
            anchors.centerIn: parent
            name: root.symbols[index] ?? ""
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
        visible: state.count > 0
        x: state.lensX
        width: state.lensWidth
        height: state.lensHeight
        anchors.verticalCenter: parent.verticalCenter
        Accessible.ignored: true

        Behavior on x {
            enabled: !root.reduceMotion
            NumberAnimation {
                duration: state.tracking ? 140 : 480
                easing.type: state.tracking ? Easing.OutQuad : Easing.OutCubic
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
            opacity: state.glassActive ? 0 : 1
            Behavior on opacity {
                enabled: !root.reduceMotion && !state.glassActive
                NumberAnimation { duration: 180 }
            }
        }
        // Glass look: clear, with a bright rim and a highlight, the segments showing through.
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            visible: state.glassActive
            color: TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(1, 1, 1, 0.28)
            border.width: 1
            border.color: TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.42) : Qt.rgba(1, 1, 1, 0.95)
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
            visible: !state.glassActive && state.count > 0
            index: state.selectedIndex
            color: TindrelStyle.primaryText
        }
    }

    Row {
        anchors.fill: parent
        Repeater {
            model: state.count
            delegate: Item {
                required property int index
                readonly property bool isSelected: index === state.selectedIndex
                width: state.segmentWidth
                height: 38
                Accessible.role: Accessible.PageTab
                Accessible.name: root.labels[index] ?? ""
                Accessible.selected: isSelected
                Accessible.selectable: true
                Accessible.onPressAction: state.select(index)

                ModeLabel {
                    anchors.centerIn: parent
                    index: parent.index
                    color: parent.isSelected ? TindrelStyle.primaryText : TindrelStyle.secondaryText
                    opacity: parent.isSelected && !state.glassActive ? 0 : 1
                }
            }
        }
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        property real startX: 0
        onPressed: mouse => { startX = mouse.x; state.dragMoved(startX, mouse.x) }
        onPositionChanged: mouse => { if (pressed) state.dragMoved(startX, mouse.x) }
        onReleased: mouse => state.dragEnded(mouse.x)
        onCanceled: state.dragEnded(NaN)
    }

    ToolTip.visible: pointer.containsMouse && !pointer.pressed && state.count > 0
    ToolTip.delay: 800
    ToolTip.text: root.labels[Math.max(0, Math.min(state.count - 1, Math.floor(pointer.mouseX / Math.max(state.segmentWidth, 1))))] ?? ""
}
