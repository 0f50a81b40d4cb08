import QtQuick
import Tindrel.Mac.Workspaces

// The Today and This Week pages.
MacPlanningView {
    objectName: "planningPage"
}
