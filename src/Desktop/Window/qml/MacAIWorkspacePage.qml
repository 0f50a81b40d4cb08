import QtQuick
import Tindrel.Intelligence.Workspace

// The Tindrel AI page of the main window: the assistant and planning modes beside the drawer.
TindrelAIWorkspaceView {
    objectName: "aiWorkspacePage"
}
