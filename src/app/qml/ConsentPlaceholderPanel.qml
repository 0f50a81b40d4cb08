import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel
import Tindrel.Theme

// Stands in for the consent and what's-new window: the agreement tick and the two real actions.
Item {
    id: consent

    required property PrivacyGate gate

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 560)
        height: column.implicitHeight + 56
        radius: 18
        color: Theme.glassFill
        border.color: Theme.glassStroke

        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.margins: 28
            spacing: 14

            Label {
                Layout.fillWidth: true
                text: consent.gate.isUpgrade ? "What's new in Tindrel " + consent.gate.currentReleaseVersion
                                             : "Welcome to Tindrel"
                textFormat: Text.PlainText
                font.pixelSize: 22
                font.weight: Font.DemiBold
                color: Theme.ink
            }
            Label {
                Layout.fillWidth: true
                text: "Consent window: the privacy agreement and the release notes go here."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.ink
                opacity: 0.7
            }
            CheckBox {
                id: tick
                objectName: "agreementTick"
                text: "I have read and agree to the privacy agreement"
                checked: consent.gate.acceptsAgreement
                onToggled: consent.gate.acceptsAgreement = checked
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 12
                Button {
                    objectName: "declineButton"
                    text: "Decline"
                    onClicked: consent.gate.decline()
                }
                Button {
                    objectName: "continueButton"
                    text: "Continue"
                    highlighted: true
                    onClicked: consent.gate.continueConsent()
                }
            }
        }
    }
}
