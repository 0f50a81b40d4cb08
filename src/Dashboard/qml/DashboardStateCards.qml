import QtQuick
import QtQuick.Layouts
import Tindrel.Components

// In place of the focus card: the invitation to a first task, or the note that all are done.
GlassPanel {
    id: card
    property bool hasTasks: false
    signal createTask()

    padding: 20
    cornerRadius: 28
    implicitWidth: 320
    implicitHeight: (hasTasks ? done.implicitHeight : empty.implicitHeight) + 40
    Accessible.role: hasTasks ? Accessible.StaticText : Accessible.Button
    Accessible.name: hasTasks ? qsTr("All Caught Up") : qsTr("Create first task")

    ColumnLayout {
        id: empty
        visible: !card.hasTasks
        width: card.width - 40
        spacing: 12
        Item { Layout.fillWidth: true; implicitHeight: Math.max(0, (190 - texts.implicitHeight - 40) / 2) }
        TindrelSymbol { Layout.alignment: Qt.AlignHCenter; name: "plus"; size: 28; color: TindrelStyle.blue }
        ColumnLayout {
            id: texts
            Layout.fillWidth: true
            spacing: 12
            TindrelText { Layout.alignment: Qt.AlignHCenter; text: qsTr("No Tasks Yet"); font.pixelSize: 20; font.bold: true }
            TindrelText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("Start planning your learning journey.")
                font.pixelSize: TindrelStyle.subheadlineSize
                color: TindrelStyle.secondaryText
            }
            TindrelText {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Click here to create your first task.")
                font.pixelSize: TindrelStyle.captionSize
                font.weight: Font.DemiBold
                color: TindrelStyle.deepGreen
            }
        }
        Item { Layout.fillWidth: true; implicitHeight: Math.max(0, (190 - texts.implicitHeight - 40) / 2) }
    }
    MouseArea {
        enabled: !card.hasTasks
        anchors.fill: parent
        anchors.margins: -20
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: card.createTask()
    }

    RowLayout {
        id: done
        visible: card.hasTasks
        width: card.width - 40
        spacing: 16
        Rectangle {
            width: 50
            height: 50
            radius: 25
            color: Qt.rgba(TindrelStyle.green.r, TindrelStyle.green.g, TindrelStyle.green.b, 0.12)
            TindrelSymbol { anchors.centerIn: parent; name: "checkmark.circle.fill"; size: 24; color: TindrelStyle.green }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            TindrelText { text: qsTr("All Caught Up"); font.pixelSize: 20; font.bold: true }
            TindrelText {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: qsTr("Every task is complete. Start your next plan whenever you are ready.")
                font.pixelSize: TindrelStyle.subheadlineSize
                color: TindrelStyle.secondaryText
            }
        }
    }
}
