import QtQuick
import Tindrel.Desktop.Workspaces

// The Today and This Week pages.
MacPlanningView {
    objectName: "planningPage"
}
