import QtQuick
import Tindrel.Mac.Workspaces

// The Home page.
MacHomeView {
    objectName: "homeDashboard"
}
