import QtQuick
import Tindrel.Dashboard

// The learning progress on the home page, below its first screen; read when the home makes it.
LearningProgressCard {
    property var dashboard: null

    objectName: "learningProgressCard"
    subjectProgress: dashboard ? dashboard.subjectProgress : []
    completion: dashboard ? dashboard.taskCompletion : ({})
    insights: dashboard ? dashboard.insights : []
}
