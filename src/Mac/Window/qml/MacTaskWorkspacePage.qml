import QtQuick
import Tindrel.Mac.Workspaces

// The Tasks page.
MacTaskWorkspaceView {}
