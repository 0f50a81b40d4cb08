import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Desktop.Window
import Tindrel.Profile

// The profile page: picture, name and curriculum, and the way to the settings window.
ScrollView {
    id: page
    property var store
    signal openSettings()

    contentWidth: availableWidth
    clip: true

    MacProfileState {
        id: profile
        store: page.store
        avatars: ProfileAvatars
    }

    ColumnLayout {
        width: Math.min(page.availableWidth - 56, 760)
        x: (page.availableWidth - width) / 2
        y: 28
        spacing: 22

        RowLayout {
            Layout.fillWidth: true
            spacing: 18

            AbstractButton {
                id: avatarButton
                objectName: "avatarButton"
                implicitWidth: 72
                implicitHeight: 72
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Edit")
                ToolTip.visible: hovered
                ToolTip.delay: 700
                ToolTip.text: qsTr("Edit")
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: sourceMenu.popup(avatarButton, 0, avatarButton.height + 4)
                background: Item { TindrelFocusRing { radius: 39; shown: avatarButton.visualFocus } }
                contentItem: Item {
                    ProfileAvatarView { anchors.fill: parent; name: page.store ? page.store.userName : ""; size: 72 }
                    Rectangle {
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        width: 24
                        height: 24
                        radius: 12
                        color: TindrelStyle.regularMaterial
                        TindrelSymbol { anchors.centerIn: parent; name: "pencil"; size: 12; color: TindrelStyle.primaryText }
                    }
                }
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: if (profile.hasCustomAvatar) contextMenu.popup()
                }
            }
            ColumnLayout {
                spacing: 5
                TindrelText {
                    text: profile.headerName
                    font.pixelSize: 26
                    font.bold: true
                    Accessible.role: Accessible.Heading
                }
                TindrelText { text: profile.headerSubtitle; color: TindrelStyle.secondaryText }
            }
            Item { Layout.fillWidth: true }
            Button {
                id: settingsButton
                objectName: "profileSettingsButton"
                text: qsTr("Settings")
                icon.source: "qrc:/Tindrel/Components/icons/gearshape.svg"
                icon.color: TindrelStyle.primaryText
                onClicked: page.openSettings()
                Keys.onReturnPressed: clicked()
                TindrelFocusRing { shown: settingsButton.visualFocus }
            }
        }

        GroupBox {
            Layout.fillWidth: true
            title: qsTr("Profile")
            ColumnLayout {
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: 0
                RowLayout {
                    Layout.fillWidth: true
                    Layout.margins: 10
                    spacing: 18
                    TindrelText { text: qsTr("Name") }
                    Item { Layout.fillWidth: true }
                    TextField {
                        id: nameField
                        objectName: "profileNameField"
                        Layout.preferredWidth: 260
                        horizontalAlignment: Text.AlignRight
                        placeholderText: qsTr("Name")
                        Accessible.name: qsTr("Name")
                        text: profile.nameText
                        onTextEdited: profile.editName(text)
                    }
                }
                Rectangle { Layout.fillWidth: true; height: 1; color: TindrelStyle.quaternaryFill }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.margins: 10
                    spacing: 18
                    TindrelText { text: qsTr("Curriculum") }
                    Item { Layout.fillWidth: true }
                    ComboBox {
                        id: curriculumPicker
                        objectName: "profileCurriculumPicker"
                        Layout.preferredWidth: 300
                        model: profile.curriculumTitles
                        currentIndex: profile.curriculumIndex
                        Accessible.name: qsTr("Curriculum")
                        onActivated: (index) => profile.selectCurriculum(index)
                        TindrelFocusRing { shown: curriculumPicker.visualFocus }
                    }
                }
            }
        }

        TindrelText {
            text: qsTr("Your profile stays on this device.")
            font.pixelSize: TindrelStyle.captionSize
            color: TindrelStyle.secondaryText
        }
        Item { implicitHeight: 28 }
    }

    Menu {
        id: sourceMenu
        title: qsTr("Change Profile Photo")
        MenuItem {
            text: qsTr("Choose from Pictures")
            icon.source: "qrc:/Tindrel/Components/icons/photo.on.rectangle.svg"
            icon.color: TindrelStyle.primaryText
            onTriggered: { fileDialog.currentFolder = profile.picturesFolder; fileDialog.open() }
        }
        MenuItem {
            text: qsTr("Choose Image File")
            icon.source: "qrc:/Tindrel/Components/icons/folder.svg"
            icon.color: TindrelStyle.primaryText
            onTriggered: fileDialog.open()
        }
        MenuItem {
            text: qsTr("Use Initials")
            icon.source: "qrc:/Tindrel/Components/icons/person.crop.circle.svg"
            icon.color: TindrelStyle.primaryText
            visible: profile.hasCustomAvatar
            height: visible ? implicitHeight : 0
            onTriggered: profile.removeAvatar()
        }
        MenuSeparator {}
        MenuItem { text: qsTr("Cancel") }
    }
    Menu {
        id: contextMenu
        MenuItem {
            text: qsTr("Use Initials")
            icon.source: "qrc:/Tindrel/Components/icons/person.crop.circle.svg"
            icon.color: TindrelStyle.primaryText
            onTriggered: profile.removeAvatar()
        }
    }
    TindrelFileDialog {
        id: fileDialog
        title: qsTr("Change Profile Photo")
        fileMode: TindrelFileDialog.OpenFile
        nameFilters: [qsTr("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp *.tif *.tiff *.heic)")]
        onAccepted: profile.chooseImageFile(selectedFile)
    }
    TindrelAlertDialog {
        id: errorAlert
        visible: profile.avatarError.length > 0
        title: qsTr("Avatar Update Failed")
        message: profile.avatarError
        onAccepted: profile.clearAvatarError()
        onRejected: profile.clearAvatarError()
    }
}
