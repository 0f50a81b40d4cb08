import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.WritingProcess

// The active project's band: permission and error banners, the title with its statistics and state
// badge, and the display, interval, capture and recording controls.
ColumnLayout {
    id: header
    required property WritingProcessPageState pageState
    readonly property var info: pageState.header
    readonly property color red: TindrelStyle.pair("#ff3b30", "#ff453a")
    readonly property color orange: TindrelStyle.pair("#ff9500", "#ff9f0a")
    readonly property string recorderState: info.state || "idle"

    spacing: 12

    WritingBanner {
        objectName: "screenPermissionBanner"
        Layout.fillWidth: true
        visible: header.info.hasScreenPermission === false
        symbol: "exclamationmark.triangle"
        tint: header.orange
        // There is no permission to grant here: the X11 session either lets any program read the
        // screen or, as Wayland does, lets none.
        title: qsTr("Screen Capture Is Not Available")
        explanation: qsTr("Tindrel captures the whole desktop, whatever app you write in, through an X11 session. This session does not let it take screenshots.")
        Button {
            objectName: "screenCaptureRetryButton"
            text: qsTr("Try Again")
            highlighted: true
            onClicked: header.pageState.authorizeScreenRecording()
        }
        Button {
            objectName: "screenCaptureHelpButton"
            text: qsTr("How to Turn It On")
            onClicked: header.pageState.openScreenRecordingSettings()
        }
    }
    WritingBanner {
        objectName: "inputPermissionBanner"
        Layout.fillWidth: true
        visible: header.info.hasInputPermission === false
        symbol: "keyboard"
        tint: header.orange
        fillOpacity: 0.08
        title: qsTr("Key Presses Are Not Counted")
        explanation: qsTr("While you record, Tindrel can count how many keys you press in any window of this X11 desktop: the number only, never which keys or what you type. Clicks, scrolling and pointer travel are always counted. Settings can turn this off again.")
        TindrelSwitch {
            objectName: "keyCountingSwitch"
            text: qsTr("Count key presses")
            checked: header.pageState.keyCountingConsent
            onToggled: header.pageState.keyCountingConsent = checked
        }
        Button {
            objectName: "keyCountingSettingsButton"
            text: qsTr("Open Settings")
            onClicked: header.pageState.openInputMonitoringSettings()
        }
    }
    TindrelText {
        objectName: "settingsGuidance"
        Layout.fillWidth: true
        visible: text.length > 0
        text: header.pageState.settingsGuidance
        font.pixelSize: TindrelStyle.captionSize
        color: TindrelStyle.secondaryText
        wrapMode: Text.Wrap
    }
    WritingBanner {
        objectName: "errorBanner"
        Layout.fillWidth: true
        visible: (header.info.lastError || "").length > 0
        symbol: "info.circle"
        tint: header.red
        fillOpacity: 0.1
        radius: 8
        explanation: header.info.lastError || ""
        Button { text: qsTr("Dismiss"); flat: true; onClicked: header.pageState.dismissError() }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            // Narrower than its texts when it must be: they elide, the badge beside keeps its text.
            Layout.minimumWidth: 0
            Layout.preferredWidth: 0
            spacing: 4
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                TindrelText {
                    objectName: "headerTitle"
                    Layout.maximumWidth: header.width - 260
                    text: header.info.title || ""
                    font.pixelSize: 20
                    font.bold: true
                    color: TindrelStyle.primaryText
                    elide: Text.ElideRight
                }
                Rectangle {
                    objectName: "linkChip"
                    visible: (header.info.linkTitle || "").length > 0
                    implicitWidth: chip.implicitWidth + 16
                    implicitHeight: chip.implicitHeight + 6
                    radius: height / 2
                    color: Qt.rgba(TindrelStyle.blue.r, TindrelStyle.blue.g, TindrelStyle.blue.b, 0.12)
                    RowLayout {
                        id: chip
                        anchors.centerIn: parent
                        spacing: 4
                        TindrelSymbol { name: "link"; size: 11; color: TindrelStyle.blue }
                        TindrelText {
                            text: header.info.linkTitle || ""
                            font.pixelSize: TindrelStyle.captionSize
                            font.weight: Font.Medium
                            color: TindrelStyle.blue
                        }
                    }
                }
            }
            TindrelText {
                objectName: "statsLine"
                Layout.fillWidth: true
                elide: Text.ElideRight
                text: [header.info.activeTime, header.info.diskSize, header.info.lastShot]
                      .filter(part => part && part.length > 0).join("  ·  ")
                font.pixelSize: TindrelStyle.captionSize
                color: TindrelStyle.secondaryText
            }
            Flow {
                objectName: "activityLine"
                Layout.fillWidth: true
                visible: (header.info.activity || "").length > 0
                spacing: 0
                Repeater {
                    model: header.info.activityParts || []
                    TindrelText {
                        required property string modelData
                        required property int index
                        objectName: "activityPart"
                        // Each part but the last carries the separator after it: a wrapped line ends in "·".
                        text: modelData + (index < (header.info.activityParts || []).length - 1 ? " · " : "")
                        font.pixelSize: TindrelStyle.captionSize
                        font.family: "monospace"
                        color: TindrelStyle.secondaryText
                    }
                }
            }
        }
        Rectangle {
            objectName: "stateBadge"
            Layout.minimumWidth: implicitWidth
            visible: header.recorderState === "recording" || header.recorderState === "paused"
            readonly property color tint: header.recorderState === "paused" ? header.orange : header.red
            implicitWidth: badgeRow.implicitWidth + 20
            implicitHeight: badgeRow.implicitHeight + 10
            radius: height / 2
            color: Qt.rgba(tint.r, tint.g, tint.b, header.recorderState === "paused" ? 0.14 : 0.12)
            RowLayout {
                id: badgeRow
                anchors.centerIn: parent
                spacing: 6
                Rectangle { width: 8; height: 8; radius: 4; color: parent.parent.tint }
                TindrelText {
                    objectName: "stateBadgeText"
                    text: header.info.badge || ""
                    font.pixelSize: TindrelStyle.captionSize
                    font.weight: Font.DemiBold
                    color: TindrelStyle.primaryText
                }
            }
        }
    }

    // The pickers and buttons wrap onto further lines when the window is narrow: none is ever cut off.
    Flow {
        objectName: "recordingControls"
        Layout.fillWidth: true
        Layout.minimumWidth: 0
        Layout.preferredWidth: 0
        spacing: 10
        // Laid out at once, so the column knows its height before the grid below makes its cards.
        onWidthChanged: forceLayout()
        RowLayout {
            visible: header.pageState.displays.length > 0
            spacing: 6
            TindrelText { text: qsTr("Display"); color: TindrelStyle.primaryText }
            ComboBox {
                objectName: "displayPicker"
                Layout.preferredWidth: 230
                Layout.maximumWidth: 250
                model: header.pageState.displays
                textRole: "label"
                currentIndex: header.pageState.displayIndex
                onActivated: index => header.pageState.chooseDisplay(index)
            }
        }
        RowLayout {
            spacing: 6
            TindrelText { text: qsTr("Interval"); color: TindrelStyle.primaryText }
            ComboBox {
                objectName: "intervalPicker"
                Layout.preferredWidth: 110
                model: header.pageState.intervals
                textRole: "label"
                currentIndex: header.pageState.intervalIndex
                onActivated: index => header.pageState.chooseInterval(header.pageState.intervals[index].seconds)
            }
        }
        Button {
            objectName: "captureNowButton"
            text: qsTr("Capture Now")
            icon.source: Symbols.url("camera")
            enabled: !header.info.isCapturing
            onClicked: header.pageState.captureNow()
        }
        Button {
            visible: header.recorderState === "recording"
            text: qsTr("Pause")
            icon.source: Symbols.url("pause.fill")
            onClicked: header.pageState.pauseRecording()
        }
        Button {
            visible: header.recorderState === "paused"
            text: qsTr("Resume")
            highlighted: true
            icon.source: Symbols.url("play.fill")
            onClicked: header.pageState.resumeRecording()
        }
        Button {
            objectName: "stopButton"
            visible: header.recorderState === "recording" || header.recorderState === "paused"
            text: qsTr("Stop")
            highlighted: header.recorderState === "recording"
            icon.source: Symbols.url("stop.fill")
            onClicked: header.pageState.stopRecording()
        }
        Button {
            objectName: "startButton"
            visible: header.recorderState === "idle" || header.recorderState === "other"
            text: header.recorderState === "other" ? qsTr("Switch & Record").replace("&", "&&") : qsTr("Start Recording")
            highlighted: true
            icon.source: Symbols.url("record.circle")
            onClicked: header.pageState.startRecording()
        }
    }
}
