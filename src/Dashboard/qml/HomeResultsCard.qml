import QtQuick
import Tindrel.Components
import Tindrel.Dashboard

// The school's results on the home page, below its first screen; read when the home makes it.
GlassPanel {
    id: card
    property var dashboard: null
    signal openTask(string id)

    padding: 18
    DashboardResultsSection {
        width: parent.width
        dashboard: card.dashboard
        onOpenTask: id => card.openTask(id)
    }
}
