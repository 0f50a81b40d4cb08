import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Profile

// The account card: the profile row, then Settings.
MacMenuCard {
    id: card
    property string userName
    property string accountTitle
    signal openProfile()
    signal openSettings()

    MacMenuRow {
        id: profileRow
        objectName: "accountProfileRow"
        focus: true
        text: ""
        Accessible.name: card.accountTitle
        onClicked: card.openProfile()
        ProfileAvatarView { name: card.userName; size: 34 }
        TindrelText {
            anchors.verticalCenter: parent.verticalCenter
            text: card.accountTitle
            font.weight: Font.DemiBold
        }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        Layout.topMargin: 2
        Layout.bottomMargin: 2
        height: 1
        color: TindrelStyle.quaternaryFill
    }
    MacMenuRow {
        objectName: "accountSettingsRow"
        symbol: "gearshape"
        text: qsTr("Settings")
        trailingText: qsTr("Ctrl+,")
        showsChevron: false
        onClicked: card.openSettings()
    }
}
