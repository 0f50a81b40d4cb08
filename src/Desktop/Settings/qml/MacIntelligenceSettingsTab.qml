import QtQuick
import Tindrel.Intelligence.Settings

// The Tindrel AI tab: the AI settings page with its priority-mode section. The page runs its
// steps each time the tab comes on screen and stops them when the student leaves it.
IntelligenceSettingsView {
    showsPriorityMode: true
}
