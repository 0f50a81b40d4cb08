import QtQuick
import Tindrel.Dashboard

// The Home page: the dashboard of the student's tasks.
HomeDashboardView {
    objectName: "homeDashboard"
}
