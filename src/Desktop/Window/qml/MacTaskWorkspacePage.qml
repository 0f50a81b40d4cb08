import QtQuick
import Tindrel.Desktop.Workspaces

// The Tasks page.
MacTaskWorkspaceView {}
