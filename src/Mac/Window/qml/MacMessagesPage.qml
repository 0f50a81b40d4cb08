import QtQuick
import Tindrel.Mac.Workspaces

// The Messages page.
MacMessagesWorkspaceView {
    property var store
}
