import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Desktop.Settings

// The Account tab: the learner's name and curriculum, and the two agreement documents.
MacSettingsForm {
    id: tab

    property var store
    required property MacSettingsState settings
    readonly property alias account: account

    MacAccountSettingsState {
        id: account
        store: tab.store
    }
    TindrelAgreementDocument { id: documents }

    MacSettingsSection {
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        title: qsTr("Profile")
        MacSettingsFormRow {
            label: qsTr("Name")
            MacSettingsTextField {
                objectName: "nameField"
                implicitWidth: 260
                text: account.nameText
                selectByMouse: true
                onTextEdited: account.editName(text)
                Accessible.name: qsTr("Name")
            }
        }
        MacSettingsFormRow {
            label: qsTr("Curriculum")
            ComboBox {
                objectName: "curriculumPicker"
                implicitWidth: 260
                model: account.curriculumTitles
                currentIndex: account.curriculumIndex
                onActivated: index => account.selectCurriculum(index)
                Accessible.name: qsTr("Curriculum")
            }
        }
    }

    MacSettingsSection {
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        title: tab.settings.texts.agreements
        Repeater {
            model: documents.allCases
            delegate: MacSettingsButton {
                required property string modelData
                objectName: "agreement-" + modelData
                flat: true
                text: documents.title(modelData)
                symbol: documents.symbol(modelData)
                tint: TindrelStyle.blue
                onClicked: tab.settings.showAgreement(modelData)
            }
        }
    }
}
