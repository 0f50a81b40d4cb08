import QtQuick
import Tindrel.Desktop.Workspaces

// The Courses page.
MacCoursesWorkspaceView {}
