import QtQuick
import Tindrel.Mac.Workspaces

// The Courses page.
MacCoursesWorkspaceView {}
