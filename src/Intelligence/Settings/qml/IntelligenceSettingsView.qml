import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Intelligence
import Tindrel.Intelligence.Settings

// The AI settings page: the priority mode (when `showsPriorityMode`), the on-device model, the
// remote profiles, the local models, privacy and network facts, web-search keys, the model cache
// and the error line. Every opening starts from fresh page state; each time the page comes on
// screen it refreshes what it shows.
ScrollView {
    id: view
    property bool showsPriorityMode: false
    readonly property IntelligenceSettingsModel page: settingsModel
    readonly property color okColor: TindrelStyle.pair("#248a3d", "#30d158")
    readonly property color errorColor: TindrelStyle.pair("#d0342c", "#ff6961")
    implicitWidth: 600
    implicitHeight: 480
    contentWidth: availableWidth
    clip: true

    IntelligenceSettingsModel {
        id: settingsModel
        services: IntelligenceSettingsServices
        onImportRequested: folderPicker.open()
        onScreen: view.visible && view.Window.window !== null && view.Window.window.visible
    }

    // The desktop's own folder chooser (or the toolkit's), over this window, starting in the home folder.
    TindrelFileDialog {
        id: folderPicker
        objectName: "folderPicker"
        fileMode: TindrelFileDialog.OpenFolder
        currentFolder: settingsModel.homeFolder
        parentWindow: view.Window.window
        onAccepted: settingsModel.importChosen(selectedFile)
        onRejected: settingsModel.importFailed("")
    }

    TindrelSheet {
        id: editorSheet
        objectName: "profileEditorSheet"
        property string profileID: ""
        minimumWidth: 500
        idealWidth: 560
        minimumHeight: 430
        idealHeight: 500
        content: ExternalAPIProfileEditorSheet {
            profileID: editorSheet.profileID
            onFinished: editorSheet.close()
        }
    }
    // A folder holding a model the catalogue lists, read as that model (the first one listed).
    function beginFolderImport() {
        const models = settingsModel.models
        if (models.length > 0)
            settingsModel.beginImport(models[0].id)
    }
    function openEditor(profileID) {
        editorSheet.profileID = profileID
        editorSheet.open()
    }

    Dialog {
        id: confirmationDialog
        objectName: "confirmationDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        visible: settingsModel.hasConfirmation
        title: settingsModel.confirmationTitle
        onClosed: settingsModel.dismissConfirmation()
        contentItem: TindrelText {
            text: settingsModel.confirmationMessage
            wrapMode: Text.Wrap
            width: 360
        }
        footer: DialogButtonBox {
            Button {
                objectName: "confirmButton"
                text: settingsModel.confirmationButton
                palette.buttonText: settingsModel.confirmationDestructive ? view.errorColor : TindrelStyle.ink
                onClicked: settingsModel.confirm()
            }
            Button {
                text: qsTr("Go Back")
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
        }
    }

    ColumnLayout {
        width: view.availableWidth - 40
        x: 20
        spacing: 18

        Item { implicitHeight: 4 }

        IntelligenceFormSection {
            objectName: "prioritySection"
            visible: view.showsPriorityMode
            title: qsTr("Task Priority")
            RowLayout {
                Layout.fillWidth: true
                TindrelText { text: qsTr("Priority Mode"); Layout.fillWidth: true }
                ComboBox {
                    objectName: "priorityModePicker"
                    model: [qsTr("Automatic"), qsTr("Manual")]
                    currentIndex: settingsModel.priorityMode === "manual" ? 1 : 0
                    onActivated: index => settingsModel.priorityMode = index === 1 ? "manual" : "automatic"
                }
            }
        }

        IntelligenceFormSection {
            objectName: "onDeviceSection"
            title: qsTr("On-Device System Model")
            footer: qsTr("The system model runs on this computer and needs no key. Its availability is up to the operating system.")
            RowLayout {
                spacing: 10
                Layout.fillWidth: true
                TindrelSymbol {
                    name: "apple.intelligence"
                    size: 20
                    color: settingsModel.appleReady ? TindrelStyle.blue : TindrelStyle.secondaryText
                    Layout.preferredWidth: 24
                    Layout.preferredHeight: 20
                }
                ColumnLayout {
                    spacing: 3
                    Layout.fillWidth: true
                    RowLayout {
                        spacing: 6
                        TindrelText { text: settingsModel.appleTitle; font.bold: true }
                        Rectangle {
                            width: 7; height: 7; radius: 3.5
                            color: settingsModel.appleReady ? view.okColor : TindrelStyle.pair("#c76a00", "#ff9f0a")
                        }
                    }
                    TindrelText {
                        objectName: "onDeviceStatus"
                        Layout.fillWidth: true
                        text: settingsModel.appleSubtitle
                        wrapMode: Text.Wrap
                        font.pixelSize: TindrelStyle.captionSize
                        color: TindrelStyle.secondaryText
                    }
                }
                IntelligenceActiveMark { visible: settingsModel.appleActive }
                Button {
                    objectName: "useApple"
                    // A system model the system does not have is not offered.
                    visible: !settingsModel.appleActive && settingsModel.appleReady
                    text: qsTr("Use")
                    onClicked: settingsModel.useApple()
                }
            }
        }

        IntelligenceFormSection {
            objectName: "remoteSection"
            title: qsTr("External & Custom Model APIs")
            footer: qsTr("When an external model is selected, your messages and included task context are sent to that provider.")
            TindrelText {
                objectName: "noProfilesText"
                visible: settingsModel.profiles.length === 0
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: qsTr("Import DeepSeek, OpenAI (GPT), Qwen, Kimi, GLM, Ollama, or any OpenAI-compatible API. Keys are stored in the system keyring.")
                font.pixelSize: TindrelStyle.calloutSize
                color: TindrelStyle.secondaryText
            }
            Repeater {
                model: settingsModel.profiles
                delegate: ColumnLayout {
                    id: profileRow
                    required property var modelData
                    objectName: "profile-" + modelData.name
                    spacing: 6
                    Layout.fillWidth: true
                    RowLayout {
                        spacing: 10
                        Layout.fillWidth: true
                        ColumnLayout {
                            spacing: 2
                            Layout.fillWidth: true
                            RowLayout {
                                spacing: 6
                                TindrelText { text: profileRow.modelData.name; font.bold: true }
                                Rectangle {
                                    implicitWidth: badge.implicitWidth + 12
                                    implicitHeight: badge.implicitHeight + 4
                                    radius: height / 2
                                    color: Qt.rgba(TindrelStyle.ink.r, TindrelStyle.ink.g, TindrelStyle.ink.b, 0.06)
                                    TindrelText {
                                        id: badge
                                        anchors.centerIn: parent
                                        text: profileRow.modelData.badge
                                        font.pixelSize: TindrelStyle.captionSize
                                        color: TindrelStyle.secondaryText
                                    }
                                }
                            }
                            TindrelText {
                                Layout.fillWidth: true
                                text: profileRow.modelData.baseURL
                                elide: Text.ElideRight
                                font.pixelSize: TindrelStyle.captionSize
                                color: TindrelStyle.secondaryText
                            }
                        }
                        IntelligenceActiveMark { visible: profileRow.modelData.active }
                        Button {
                            visible: !profileRow.modelData.active
                            text: qsTr("Use")
                            onClicked: settingsModel.useProfile(profileRow.modelData.id)
                        }
                        Button {
                            id: testButton
                            objectName: "testProfile"
                            enabled: !profileRow.modelData.testing
                            text: qsTr("Test")
                            Accessible.name: text
                            onClicked: settingsModel.testProfile(profileRow.modelData.id)
                            // While the test runs the button keeps its size and shows a turning symbol.
                            contentItem: Item {
                                implicitWidth: testLabel.implicitWidth
                                implicitHeight: testLabel.implicitHeight
                                TindrelText {
                                    id: testLabel
                                    anchors.centerIn: parent
                                    opacity: profileRow.modelData.testing ? 0 : 1
                                    text: testButton.text
                                    color: testButton.palette.buttonText
                                }
                                TindrelSymbol {
                                    objectName: "testProgress"
                                    anchors.centerIn: parent
                                    name: "arrow.triangle.2.circlepath"
                                    size: 14
                                    color: testButton.palette.buttonText
                                    visible: profileRow.modelData.testing
                                    RotationAnimator on rotation {
                                        running: profileRow.modelData.testing
                                        from: 0
                                        to: 360
                                        duration: 1000
                                        loops: Animation.Infinite
                                    }
                                }
                            }
                        }
                        Button {
                            flat: true
                            ToolTip.visible: hovered
                            ToolTip.text: qsTr("Edit")
                            Accessible.name: qsTr("Edit")
                            contentItem: Item { implicitWidth: 16; implicitHeight: 16; TindrelSymbol { anchors.centerIn: parent; name: "pencil"; size: 14; color: TindrelStyle.ink } }
                            onClicked: view.openEditor(profileRow.modelData.id)
                        }
                        Button {
                            flat: true
                            ToolTip.visible: hovered
                            ToolTip.text: qsTr("Delete")
                            Accessible.name: qsTr("Delete")
                            contentItem: Item { implicitWidth: 16; implicitHeight: 16; TindrelSymbol { anchors.centerIn: parent; name: "trash"; size: 14; color: view.errorColor } }
                            onClicked: settingsModel.deleteProfile(profileRow.modelData.id)
                        }
                    }
                    TindrelText {
                        visible: profileRow.modelData.result !== ""
                        text: profileRow.modelData.result
                        font.pixelSize: TindrelStyle.captionSize
                        color: profileRow.modelData.resultOK ? view.okColor : view.errorColor
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }
            }
            Button {
                objectName: "importModelAPI"
                text: qsTr("Import Model API…")
                onClicked: view.openEditor("")
            }
        }

        IntelligenceFormSection {
            objectName: "localSection"
            title: qsTr("Installed on This Computer")
            RowLayout {
                Layout.fillWidth: true
                ColumnLayout {
                    spacing: 2
                    Layout.fillWidth: true
                    TindrelText {
                        text: qsTr("Tindrel Local Engine")
                        font.pixelSize: TindrelStyle.calloutSize
                        color: TindrelStyle.secondaryText
                    }
                    TindrelText {
                        objectName: "localStatus"
                        visible: settingsModel.localStatus !== ""
                        Layout.fillWidth: true
                        text: settingsModel.localStatus
                        wrapMode: Text.Wrap
                        font.pixelSize: TindrelStyle.captionSize
                        color: TindrelStyle.secondaryText
                    }
                }
                IntelligenceActiveMark { objectName: "localActiveMark"; visible: settingsModel.localActive }
                Button {
                    objectName: "useLocal"
                    // Offered once a model is installed; until then the status line says why not.
                    visible: !settingsModel.localActive && settingsModel.localReady
                    text: qsTr("Use Local Model")
                    onClicked: settingsModel.useLocal()
                }
            }
            Repeater {
                model: settingsModel.models
                delegate: IntelligenceModelRow {
                    required property var modelData
                    objectName: "model-" + modelData.id
                    row: modelData
                    page: settingsModel
                    Layout.fillWidth: true
                }
            }
        }

        IntelligenceFormSection {
            objectName: "privacySection"
            title: qsTr("Privacy & Network")
            RowLayout {
                Layout.fillWidth: true
                TindrelSymbol { name: "lock.fill"; size: 13; color: TindrelStyle.ink }
                TindrelText { text: qsTr("AI Processing"); Layout.fillWidth: true }
                TindrelText { objectName: "processingPlace"; text: settingsModel.processingPlace; color: TindrelStyle.secondaryText }
            }
            RowLayout {
                objectName: "routeRow"
                visible: settingsModel.routeText !== ""
                Layout.fillWidth: true
                TindrelSymbol { name: "globe"; size: 13; color: TindrelStyle.ink }
                TindrelText { text: qsTr("Download Route"); Layout.fillWidth: true }
                TindrelText { text: settingsModel.routeText; color: TindrelStyle.secondaryText }
            }
            RowLayout {
                visible: settingsModel.newerModelNotice !== ""
                Layout.fillWidth: true
                TindrelSymbol { name: "arrow.up.circle"; size: 13; color: TindrelStyle.blue }
                TindrelText {
                    text: settingsModel.newerModelNotice
                    color: TindrelStyle.blue
                    font.pixelSize: TindrelStyle.calloutSize
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }
        }

        IntelligenceFormSection {
            objectName: "webSearchSection"
            title: qsTr("Web Search (Optional)")
            RowLayout {
                Layout.fillWidth: true
                TindrelSymbol { name: "globe"; size: 13; color: TindrelStyle.ink }
                TindrelText { text: qsTr("Built-in Search Sources"); Layout.fillWidth: true }
                TindrelText { text: qsTr("Bing · Baidu Baike · Google · Wikipedia · OpenAlex"); color: TindrelStyle.secondaryText }
            }
            TextField {
                objectName: "googleKeyField"
                Layout.fillWidth: true
                echoMode: TextInput.Password
                placeholderText: qsTr("Google Custom Search API Key (Optional)")
                text: settingsModel.googleAPIKey
                onTextEdited: settingsModel.googleAPIKey = text
            }
            TextField {
                Layout.fillWidth: true
                placeholderText: qsTr("Google Search Engine ID / CX (Optional)")
                text: settingsModel.googleCX
                onTextEdited: settingsModel.googleCX = text
            }
            TextField {
                Layout.fillWidth: true
                echoMode: TextInput.Password
                placeholderText: qsTr("Tavily API Key (Optional)")
                text: settingsModel.tavilyAPIKey
                onTextEdited: settingsModel.tavilyAPIKey = text
            }
            TextField {
                Layout.fillWidth: true
                echoMode: TextInput.Password
                placeholderText: qsTr("Brave Search API Key (Optional)")
                text: settingsModel.braveAPIKey
                onTextEdited: settingsModel.braveAPIKey = text
            }
            TindrelText {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: qsTr("Bing China and Baidu Baike connect directly in mainland China; Google, Wikipedia, and global Bing automatically adapt to your system or Clash/Stash proxy.")
                font.pixelSize: TindrelStyle.captionSize
                color: TindrelStyle.secondaryText
            }
        }

        IntelligenceFormSection {
            objectName: "storageSection"
            visible: settingsModel.cacheText !== ""
            title: qsTr("Storage")
            RowLayout {
                Layout.fillWidth: true
                TindrelText { text: qsTr("Model Cache"); Layout.fillWidth: true }
                TindrelText { text: settingsModel.cacheText; color: TindrelStyle.secondaryText }
                Button {
                    text: qsTr("Clear Cache")
                    enabled: settingsModel.canClearCache
                    onClicked: settingsModel.clearCache()
                }
            }
        }

        IntelligenceFormSection {
            objectName: "errorSection"
            visible: settingsModel.errorMessage !== ""
            IntelligenceFeedback {
                Layout.fillWidth: true
                message: settingsModel.errorMessage
                isError: true
            }
        }

        Item { implicitHeight: 8 }
    }
}
