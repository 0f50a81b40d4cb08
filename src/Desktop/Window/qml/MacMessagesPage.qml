import QtQuick
import Tindrel.Desktop.Workspaces

// The Messages page.
MacMessagesWorkspaceView {
    property var store
}
