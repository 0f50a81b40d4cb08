import QtQuick
import Tindrel.Desktop.Settings
import Tindrel.Intelligence.Settings

// The Tindrel AI tab: the AI settings page with its priority-mode section.
IntelligenceSettingsView {
    id: tab
    required property MacSettingsState settings
    showsPriorityMode: true
}
