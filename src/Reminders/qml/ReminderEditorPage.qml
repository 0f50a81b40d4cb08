import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel.Components
import Tindrel.Theme
import Tindrel.Reminders

// The reminder page of a task: notification access, then (while allowed) the deadline presets
// with their shared time and the reminders at dates of their own.
Item {
    id: page
    property ReminderConfigurationState editor: ReminderConfigurationState {}
    property color tint: TindrelStyle.blue
    readonly property string title: qsTr("Reminders")
    implicitWidth: 560
    implicitHeight: form.implicitHeight + 48
    TindrelWindowPalette { item: page }

    Component.onCompleted: editor.appear()
    Connections {
        target: Qt.application
        function onStateChanged() {
            if (Qt.application.state === Qt.ApplicationActive)
                page.editor.refreshAuthorizationStatus()
        }
    }

    TindrelBackground {}

    Flickable {
        anchors.fill: parent
        // The task's tint marks selections and switches; every other colour is the window's.
        palette.highlight: page.tint
        contentHeight: form.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: form
            x: 24
            y: 24
            width: page.width - 48
            spacing: 20

            RowLayout {
                Label {
                    text: page.title
                    textFormat: Text.PlainText
                    font.pointSize: TindrelStyle.title3Size
                    font.weight: Font.Bold
                    color: Theme.ink
                    Layout.fillWidth: true
                }
                Button {
                    objectName: "saveRemindersButton"
                    visible: page.editor.savesTask
                    text: qsTr("Save")
                    font.weight: Font.DemiBold
                    onClicked: page.editor.save()
                }
            }

            ReminderSection {
                objectName: "accessSection"
                header: qsTr("Notification Access")
                RowLayout {
                    visible: page.editor.accessState === "enabled"
                    spacing: 8
                    TindrelSymbol { name: "checkmark.circle.fill"; size: 16; color: Theme.green }
                    Label { text: qsTr("Notifications Enabled"); color: Theme.green }
                }
                ColumnLayout {
                    visible: page.editor.accessState === "notDetermined"
                    spacing: 10
                    Layout.topMargin: 4
                    Layout.bottomMargin: 4
                    Label {
                        text: qsTr("Enable notifications so Tindrel can remind you at the times you choose.")
                        font.pointSize: TindrelStyle.subheadlineSize
                        color: TindrelStyle.secondaryText
                        wrapMode: Text.WordWrap
                        Layout.fillWidth: true
                    }
                    AbstractButton {
                        objectName: "enableButton"
                        Accessible.name: qsTr("Enable Notifications")
                        onClicked: page.editor.requestAuthorization()
                        contentItem: RowLayout {
                            spacing: 6
                            TindrelSymbol { name: "bell.badge.fill"; size: 15; color: page.tint }
                            Label { text: qsTr("Enable Notifications"); font.weight: Font.DemiBold; color: page.tint }
                        }
                    }
                }
                ColumnLayout {
                    visible: page.editor.accessState === "denied"
                    spacing: 10
                    Layout.topMargin: 4
                    Layout.bottomMargin: 4
                    RowLayout {
                        spacing: 6
                        TindrelSymbol { name: "bell.slash.fill"; size: 15; color: "#d93a3a" }
                        Label {
                            text: qsTr("Notifications Are Off")
                            font.pointSize: TindrelStyle.headlineSize
                            font.weight: Font.DemiBold
                            color: "#d93a3a"
                        }
                    }
                    Label {
                        objectName: "deniedText"
                        text: page.editor.settingsDesktop === "gnome"
                              ? qsTr("Allow Tindrel notifications in GNOME's notification settings to use reminders.")
                              : page.editor.settingsDesktop === "kde"
                              ? qsTr("Allow Tindrel notifications in KDE's notification settings to use reminders.")
                              : qsTr("No notification service is running. Start your desktop's notification service to use reminders.")
                        font.pointSize: TindrelStyle.subheadlineSize
                        color: TindrelStyle.secondaryText
                        wrapMode: Text.WordWrap
                        Layout.fillWidth: true
                    }
                    Button {
                        objectName: "openSettingsButton"
                        visible: page.editor.settingsDesktop.length > 0
                        text: page.editor.settingsDesktop === "gnome" ? qsTr("Open GNOME Notification Settings")
                                                                     : qsTr("Open KDE Notification Settings")
                        font.weight: Font.DemiBold
                        onClicked: page.editor.openSettings()
                    }
                }
                Label {
                    visible: page.editor.accessState === "unavailable"
                    text: qsTr("Notification access status is unavailable.")
                    color: TindrelStyle.secondaryText
                }
            }

            ReminderSection {
                objectName: "noDeadlineSection"
                visible: page.editor.notificationsAllowed && !page.editor.hasDeadline
                RowLayout {
                    spacing: 6
                    TindrelSymbol { name: "info.circle"; size: 14; color: TindrelStyle.secondaryText }
                    Label {
                        text: qsTr("Tasks without a deadline can only use custom reminders.")
                        font.pointSize: TindrelStyle.subheadlineSize
                        color: TindrelStyle.secondaryText
                        wrapMode: Text.WordWrap
                        Layout.fillWidth: true
                    }
                }
            }

            ReminderSection {
                objectName: "deadlineSection"
                visible: page.editor.notificationsAllowed && page.editor.hasDeadline
                header: qsTr("Deadline Reminders")
                footer: qsTr("Overdue reminders are removed automatically when the task is completed.")
                Repeater {
                    model: page.editor.presets
                    delegate: RowLayout {
                        required property var modelData
                        required property int index
                        Label { text: modelData.title; textFormat: Text.PlainText; color: Theme.ink; Layout.fillWidth: true }
                        TindrelSwitch {
                            objectName: "preset_" + index
                            checked: modelData.selected
                            onToggled: page.editor.setPresetSelected(index, checked)
                            Accessible.name: modelData.title
                        }
                    }
                }
                RowLayout {
                    objectName: "reminderTimeRow"
                    visible: page.editor.hasRelativeReminder
                    Label { text: qsTr("Reminder Time"); color: Theme.ink; Layout.fillWidth: true }
                    SpinBox {
                        from: 0
                        to: 23
                        value: page.editor.relativeHour
                        textFromValue: value => String(value).padStart(2, "0")
                        onValueModified: page.editor.setRelativeTime(value, page.editor.relativeMinute)
                        Accessible.name: qsTr("Hour")
                    }
                    Label { text: ":"; color: Theme.ink }
                    SpinBox {
                        from: 0
                        to: 59
                        value: page.editor.relativeMinute
                        textFromValue: value => String(value).padStart(2, "0")
                        onValueModified: page.editor.setRelativeTime(page.editor.relativeHour, value)
                        Accessible.name: qsTr("Minute")
                    }
                }
            }

            ReminderSection {
                objectName: "customSection"
                visible: page.editor.notificationsAllowed
                header: qsTr("Custom Reminders")
                footer: qsTr("You can add multiple custom dates and times.")
                // One row per id, kept while its time changes, so its open picker stays open.
                Repeater {
                    model: page.editor.customReminderIds
                    delegate: ReminderCustomRow {
                        required property string modelData
                        readonly property var reminder: page.editor.customReminders.find(r => r.id === modelData) || {}
                        reminderId: modelData
                        date: reminder.date || new Date(NaN)
                        problem: reminder.problem || ""
                        tint: page.tint
                        onPicked: value => page.editor.setCustomReminderDate(reminderId, value)
                        onDeleted: page.editor.deleteReminder(reminderId)
                    }
                }
                AbstractButton {
                    objectName: "addCustomReminder"
                    Accessible.name: qsTr("Add Custom Reminder")
                    onClicked: page.editor.addCustomReminder()
                    contentItem: RowLayout {
                        spacing: 6
                        TindrelSymbol { name: "plus.circle.fill"; size: 15; color: page.tint }
                        Label { text: qsTr("Add Custom Reminder"); color: page.tint }
                    }
                }
            }
        }
    }
}
