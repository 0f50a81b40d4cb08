import QtQuick
import QtQuick.Controls
import Tindrel.Components

// A date (and optionally time) field: a compact button showing the chosen day that opens a month
// grid. In the grid the arrow keys move the focused day, Page Up/Down the month, Return or Space
// chooses and Escape closes. The week starts on the locale's first weekday.
AbstractButton {
    id: root
    property alias date: picker.date
    property alias showsTime: picker.showsTime
    property alias localeName: picker.localeName
    property alias today: picker.today
    property string label
    property color tint: TindrelStyle.blue
    readonly property alias model: picker
    readonly property alias popupOpen: popup.opened
    // The student changed the moment; `date` is then already the new value.
    signal picked(date value)

    DatePickerModel {
        id: picker
        onPicked: value => root.picked(value)
    }

    // Choosing rebuilds the day cells, so the cell that was clicked is gone before its handler
    // returns: the choice runs here, in the picker's own scope, and closes a date-only picker.
    function chooseDay(isoDay) {
        picker.choose(isoDay)
        if (!picker.showsTime)
            popup.close()
    }

    focusPolicy: Qt.StrongFocus
    implicitWidth: fieldText.implicitWidth + 28
    implicitHeight: 30
    hoverEnabled: true
    Accessible.role: Accessible.ComboBox
    Accessible.name: label
    Accessible.description: picker.dateText
    onClicked: popup.open()
    Keys.onSpacePressed: popup.open()
    Keys.onReturnPressed: popup.open()

    background: Rectangle {
        radius: 7
        color: root.down || root.hovered ? Qt.darker(TindrelStyle.quaternaryFill, 1.4) : TindrelStyle.quaternaryFill
        border.width: 1
        border.color: root.visualFocus ? TindrelStyle.focusRing : TindrelStyle.controlStroke
    }
    contentItem: Text {
        id: fieldText
        text: picker.dateText
        textFormat: Text.PlainText
        color: TindrelStyle.ink
        font.pixelSize: TindrelStyle.bodySize
        font.weight: Font.Medium
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    // Below the field where the month fits in the window, else above it, else as low as it fits:
    // a popup past the window's edge would show only its first weeks.
    function popupY() {
        const window = root.Window.window
        const below = root.height + 6
        if (!window)
            return below
        const top = root.mapToItem(null, 0, 0).y
        const height = popup.implicitHeight
        if (top + below + height <= window.height - 8)
            return below
        if (top - 6 - height >= 8)
            return -height - 6
        return Math.max(8, window.height - 8 - height) - top
    }
    // Leftwards from the field's leading edge as far as the month needs to stay inside the window.
    function popupX() {
        const window = root.Window.window
        if (!window)
            return 0
        const left = root.mapToItem(null, 0, 0).x
        const overflow = left + popup.implicitWidth - (window.width - 8)
        return overflow > 0 ? -Math.min(overflow, Math.max(0, left - 8)) : 0
    }

    Popup {
        id: popup
        y: root.height + 6
        x: 0
        // Qt keeps a popup with margins inside the window whatever its place asks; popupX and popupY
        // choose the side, this holds the edges.
        margins: 8
        padding: 12
        modal: false
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        onAboutToShow: { picker.beginPicking(); x = root.popupX(); y = root.popupY(); grid.forceActiveFocus() }
        onClosed: root.forceActiveFocus()

        background: Rectangle {
            radius: 12
            color: TindrelStyle.dark ? "#2c2c2e" : "#ffffff"
            border.width: 1
            border.color: TindrelStyle.dark ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(0, 0, 0, 0.12)
        }

        contentItem: Column {
            objectName: "datePickerPopup"
            spacing: 8

            Item {
                width: grid.width
                height: 26
                Text {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: picker.monthTitle
                    textFormat: Text.PlainText
                    color: TindrelStyle.ink
                    font.pixelSize: TindrelStyle.headlineSize
                    font.bold: true
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    Repeater {
                        model: [{ symbol: "chevron.left", step: -1, name: qsTr("Previous Month") },
                                { symbol: "chevron.right", step: 1, name: qsTr("Next Month") }]
                        delegate: AbstractButton {
                            required property var modelData
                            width: 26
                            height: 26
                            focusPolicy: Qt.NoFocus
                            Accessible.name: modelData.name
                            onClicked: picker.moveFocusMonths(modelData.step)
                            contentItem: Item {
                                TindrelSymbol { anchors.centerIn: parent; name: modelData.symbol; size: 14; color: root.tint }
                            }
                            background: Rectangle { radius: 13; color: parent.hovered ? TindrelStyle.quaternaryFill : "transparent" }
                        }
                    }
                }
            }

            Grid {
                id: grid
                columns: 7
                spacing: 2
                focus: true
                Accessible.role: Accessible.Table
                Accessible.name: picker.monthTitle
                Keys.onPressed: event => {
                    const moves = { [Qt.Key_Left]: -1, [Qt.Key_Right]: 1, [Qt.Key_Up]: -7, [Qt.Key_Down]: 7 }
                    if (event.key in moves) {
                        picker.moveFocus(moves[event.key])
                    } else if (event.key === Qt.Key_PageUp || event.key === Qt.Key_PageDown) {
                        picker.moveFocusMonths(event.key === Qt.Key_PageUp ? -1 : 1)
                    } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                        picker.chooseFocused()
                        if (!picker.showsTime)
                            popup.close()
                    } else {
                        return
                    }
                    event.accepted = true
                }

                Repeater {
                    model: picker.weekdayNames
                    delegate: Text {
                        required property string modelData
                        width: 30
                        height: 20
                        text: modelData
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        color: TindrelStyle.secondaryText
                        font.pixelSize: TindrelStyle.captionSize
                        font.bold: true
                    }
                }
                Repeater {
                    model: picker.days
                    delegate: AbstractButton {
                        id: cell
                        required property var modelData
                        objectName: modelData.iso
                        width: 30
                        height: 28
                        focusPolicy: Qt.NoFocus
                        hoverEnabled: true
                        Accessible.name: modelData.iso
                        onClicked: root.chooseDay(modelData.iso)
                        background: Rectangle {
                            radius: 14
                            color: cell.modelData.selected ? root.tint
                                 : cell.hovered ? TindrelStyle.quaternaryFill : "transparent"
                            border.width: cell.modelData.focused && grid.activeFocus ? 2 : 0
                            border.color: TindrelStyle.focusRing
                        }
                        contentItem: Text {
                            text: cell.modelData.day
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: TindrelStyle.calloutSize
                            font.bold: cell.modelData.today || cell.modelData.selected
                            color: cell.modelData.selected ? TindrelStyle.onAccent
                                 : cell.modelData.today ? root.tint
                                 : cell.modelData.inMonth ? TindrelStyle.ink : TindrelStyle.secondaryText
                            opacity: cell.modelData.inMonth || cell.modelData.selected ? 1 : 0.6
                        }
                    }
                }
            }

            Row {
                visible: picker.showsTime
                spacing: 6
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Time")
                    color: TindrelStyle.secondaryText
                    font.pixelSize: TindrelStyle.calloutSize
                }
                SpinBox {
                    objectName: "datePickerHour"
                    from: 0; to: 23
                    value: picker.hour
                    editable: true
                    Accessible.name: qsTr("Hour")
                    onValueModified: picker.setTime(value, picker.minute)
                }
                Text { anchors.verticalCenter: parent.verticalCenter; text: ":"; color: TindrelStyle.ink }
                SpinBox {
                    objectName: "datePickerMinute"
                    from: 0; to: 59
                    value: picker.minute
                    editable: true
                    Accessible.name: qsTr("Minute")
                    textFromValue: (v, locale) => (v < 10 ? "0" : "") + v
                    onValueModified: picker.setTime(picker.hour, value)
                }
            }
        }
    }
}
