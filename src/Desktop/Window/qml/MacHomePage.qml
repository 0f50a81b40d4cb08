import QtQuick
import Tindrel.Desktop.Workspaces

// The Home page.
MacHomeView {
    objectName: "homeDashboard"
}
