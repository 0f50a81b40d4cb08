import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components

// The consent page: What's New for this release above the agreement and the two ways out.
// First-run mode asks for the tick before "Continue"; upgrade mode has no box.
Item {
    id: welcome

    property bool hasAgreed: false
    property bool isUpgrade: false
    property string releaseVersion
    property bool reduceMotion: false
    readonly property bool canContinue: isUpgrade || hasAgreed
    readonly property alias sheet: sheet

    signal agreementToggled(bool agreed)
    signal continueRequested()
    signal declineRequested()

    // Refused without the tick, whatever asked (the button, Return, a script).
    function continueIfAllowed() {
        if (canContinue)
            continueRequested()
    }

    function clamp(x, lo, hi) { return Math.min(Math.max(x, lo), hi) }
    readonly property real h: height

    property bool appeared: reduceMotion
    Timer {
        interval: 40
        running: !welcome.reduceMotion
        onTriggered: welcome.appeared = true
    }

    readonly property var features: [
        { symbol: "menubar.rectangle", delay: 0,
          title: qsTr("Obsidian glass & expandable floating AI"),
          detail: qsTr("The Ask AI panel takes on black glass, the AI workspace turns glossy black with its own account menu, and the floating panel expands to full screen.") },
        { symbol: "sparkles", delay: 45,
          title: qsTr("In-chat model & thinking switcher, tables & auto search"),
          detail: qsTr("Switch the model and the thinking level inside the chat for one remote service, read Markdown tables, formulas and collapsible reasoning, and let the model decide when to search the web with the full task details.") },
        { symbol: "square.and.arrow.up", delay: 90,
          title: qsTr("Markdown sharing & batch JSON export"),
          detail: qsTr("Copy or export a task with its deadline, description and teacher instructions as Markdown, and export several selected tasks at once as JSON.") }
    ]

    TindrelAgreementDocument { id: documents }

    Rectangle {
        anchors.fill: parent
        color: TindrelStyle.windowBackground
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        ScrollBar.vertical.policy: ScrollBar.AsNeeded

        Item {
            width: scroll.availableWidth
            implicitHeight: column.implicitHeight + column.y + 28

            ColumnLayout {
                id: column
                width: Math.min(650, parent.width - 60)
                x: Math.round((parent.width - width) / 2)
                y: welcome.clamp(0.137 * welcome.h, 38, 110)
                spacing: welcome.clamp(0.041 * welcome.h, 24, 34)

                // What's New for this release.
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: welcome.clamp(0.052 * welcome.h, 24, 42)

                    ColumnLayout {
                        spacing: 10
                        Label {
                            objectName: "welcomeHeading"
                            text: "Tindrel " + welcome.releaseVersion
                            textFormat: Text.PlainText
                            font.pixelSize: 26
                            font.bold: true
                            color: TindrelStyle.primaryText
                            Accessible.role: Accessible.Heading
                        }
                        Label {
                            text: qsTr("What's New")
                            textFormat: Text.PlainText
                            font.pixelSize: TindrelStyle.headlineSize
                            font.bold: true
                            color: TindrelStyle.secondaryText
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: welcome.clamp(0.044 * welcome.h, 18, 35)
                        Repeater {
                            model: welcome.features
                            delegate: RowLayout {
                                id: row
                                objectName: "featureRow"
                                required property var modelData
                                readonly property bool shown: welcome.appeared || welcome.reduceMotion
                                Layout.fillWidth: true
                                spacing: 14
                                opacity: shown ? 1 : 0
                                // Each row rises into place as it fades in, after the same pause.
                                transform: Translate {
                                    id: rise
                                    y: row.shown ? 0 : 8
                                    Behavior on y {
                                        enabled: !welcome.reduceMotion
                                        SequentialAnimation {
                                            PauseAnimation { duration: row.modelData.delay }
                                            NumberAnimation { duration: 220; easing.type: Easing.OutCubic }
                                        }
                                    }
                                }
                                Behavior on opacity {
                                    enabled: !welcome.reduceMotion
                                    SequentialAnimation {
                                        PauseAnimation { duration: row.modelData.delay }
                                        NumberAnimation { duration: 220; easing.type: Easing.OutCubic }
                                    }
                                }

                                Item {
                                    Layout.alignment: Qt.AlignTop
                                    implicitWidth: 36
                                    implicitHeight: 34
                                    TindrelSymbol {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        anchors.top: parent.top
                                        name: row.modelData.symbol
                                        size: 25
                                        color: TindrelStyle.blue
                                    }
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 3
                                    Label {
                                        Layout.fillWidth: true
                                        text: row.modelData.title
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        font.pixelSize: TindrelStyle.headlineSize
                                        font.bold: true
                                        color: TindrelStyle.primaryText
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        text: row.modelData.detail
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        color: TindrelStyle.secondaryText
                                    }
                                }
                            }
                        }
                    }
                }

                // The consent controls.
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: welcome.clamp(0.035 * welcome.h, 16, 28)

                    // A plain column: wrapped text here must push what follows down at any width.
                    Column {
                        id: consentBlock
                        Layout.fillWidth: true
                        spacing: 10

                        Label {
                            width: consentBlock.width
                            text: qsTr("Learning content is stored on this computer. On-device AI does not send it to the cloud. If you choose an external model, Tindrel sends the request directly to that provider.")
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: TindrelStyle.calloutSize
                            color: TindrelStyle.secondaryText
                        }

                        // One row when both links fit, else one above the other.
                        TextMetrics {
                            id: linkText
                            font.pixelSize: TindrelStyle.calloutSize
                            font.weight: Font.Medium
                            text: documents.allCases.map(d => documents.title(d)).join("")
                        }
                        Flow {
                            id: links
                            width: consentBlock.width
                            // Both titles, a chevron and its gap each, and the gap between the links.
                            readonly property real rowWidth: linkText.advanceWidth + 2 * (6 + TindrelStyle.captionSize) + 18
                            spacing: rowWidth <= width ? 18 : 8
                            Repeater {
                                id: linkRepeater
                                model: documents.allCases
                                delegate: AbstractButton {
                                    id: link
                                    required property string modelData
                                    objectName: "documentLink-" + modelData
                                    focusPolicy: Qt.StrongFocus
                                    hoverEnabled: true
                                    Accessible.role: Accessible.Link
                                    Accessible.name: documents.title(modelData)
                                    Keys.onSpacePressed: clicked()
                                    onClicked: sheet.show(modelData)
                                    implicitWidth: linkRow.implicitWidth
                                    implicitHeight: linkRow.implicitHeight + 4
                                    contentItem: Item {}
                                    background: Item { TindrelFocusRing { shown: link.visualFocus; radius: 4 } }
                                    Row {
                                        id: linkRow
                                        anchors.verticalCenter: parent.verticalCenter
                                        spacing: 6
                                        Label {
                                            text: documents.title(link.modelData)
                                            textFormat: Text.PlainText
                                            font.pixelSize: TindrelStyle.calloutSize
                                            font.weight: Font.Medium
                                            font.underline: link.hovered
                                            color: TindrelStyle.blue
                                        }
                                        TindrelSymbol {
                                            anchors.verticalCenter: parent.verticalCenter
                                            name: "chevron.right"
                                            size: TindrelStyle.captionSize
                                            color: TindrelStyle.blue
                                        }
                                    }
                                }
                            }
                        }

                        Label {
                            visible: welcome.isUpgrade
                            width: consentBlock.width
                            text: qsTr("Choosing Agree and Continue confirms that you accept both documents.")
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: TindrelStyle.calloutSize
                            color: TindrelStyle.secondaryText
                        }
                        CheckBox {
                            objectName: "agreementTick"
                            visible: !welcome.isUpgrade
                            text: qsTr("I agree to the User Agreement and Privacy Policy")
                            checked: welcome.hasAgreed
                            onToggled: welcome.agreementToggled(checked)
                            leftPadding: 0
                        }
                    }

                    TindrelPrimaryButton {
                        objectName: "continueButton"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: Math.min(290 + 48, Math.max(implicitWidth, 220))
                        implicitHeight: 44
                        title: welcome.isUpgrade ? qsTr("Agree and Continue") : qsTr("Continue")
                        isDisabled: !welcome.canContinue
                        onClicked: welcome.continueIfAllowed()
                    }

                    Button {
                        objectName: "declineButton"
                        Layout.alignment: Qt.AlignHCenter
                        flat: true
                        text: qsTr("Decline and Quit")
                        palette.buttonText: TindrelStyle.blue
                        onClicked: welcome.declineRequested()
                    }
                }
            }
        }
    }

    // Return is the main button's, wherever the focus is; nothing while the box is unticked.
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: !sheet.opened
        onActivated: welcome.continueIfAllowed()
    }

    TindrelPrivacyAgreementView {
        id: sheet
        objectName: "agreementSheet"
    }
}
