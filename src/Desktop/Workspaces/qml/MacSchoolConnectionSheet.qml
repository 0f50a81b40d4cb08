import QtQuick
import Tindrel.Desktop.Workspaces
import Tindrel.ManageBac.Connection

// The school-connection sheet's content: the ManageBac settings panel with its Done button.
ManageBacSettingsView {
    id: content
    focus: true
    closable: true
    context: TaskServices.context
}
