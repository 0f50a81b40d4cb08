import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Intelligence.Workspace

// The study-session block of the Today and This Week pages: the applied sessions of open tasks
// and the button that opens the study-plan screen. `hasSessions` tells the page whether it shows any.
ColumnLayout {
    id: control
    property bool todayOnly: false
    readonly property bool hasSessions: sessions.hasSessions
    readonly property alias state: sessions
    spacing: 12

    IntelligencePlanningControlState {
        id: sessions
        services: TaskServices
        workspace: IntelligenceWorkspaceServices
        todayOnly: control.todayOnly
    }
    Component.onCompleted: sessions.refresh()

    TindrelText {
        objectName: "sessionsTitle"
        visible: sessions.rows.length > 0
        text: qsTr("Study Sessions")
        font.pixelSize: TindrelStyle.subheadlineSize
        font.weight: Font.DemiBold
        color: TindrelStyle.secondaryText
    }
    Button {
        objectName: "optimizeButton"
        text: qsTr("Optimize")
        icon.source: Symbols.url("sparkles")
        onClicked: planSheet.open()
    }
    Repeater {
        model: sessions.rows
        delegate: RowLayout {
            required property var modelData
            objectName: "sessionRow"
            Layout.fillWidth: true
            spacing: 8
            TindrelText {
                Layout.fillWidth: true
                text: modelData.title
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                font.pixelSize: TindrelStyle.calloutSize
            }
            Item { Layout.minimumWidth: 12 }
            TindrelText { objectName: "sessionStart"; text: modelData.start; font.pixelSize: TindrelStyle.calloutSize; color: TindrelStyle.secondaryText }
            TabularDigitsText {
                objectName: "sessionLength"
                text: modelData.length
                font.pixelSize: TindrelStyle.calloutSize
                color: TindrelStyle.secondaryText
            }
        }
    }

    TindrelSheet {
        id: planSheet
        minimumWidth: 540; idealWidth: 680; minimumHeight: 480; idealHeight: 640
        // Closing with Escape cancels a plan in progress; an apply keeps it open until it ends.
        closePolicy: contentItemLoaded && contentItemLoaded.planning.isApplying ? Popup.NoAutoClose : Popup.CloseOnEscape
        onClosed: sessions.refresh()
        content: IntelligencePlanningView { onDismissRequested: planSheet.close() }
    }
}
