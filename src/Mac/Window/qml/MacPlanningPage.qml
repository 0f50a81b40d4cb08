import QtQuick
import Tindrel.Dashboard

// The Today and This Week pages.
PlanningPageView {
    objectName: "planningPage"
}
