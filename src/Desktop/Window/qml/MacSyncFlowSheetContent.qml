import QtQuick
import Tindrel.ManageBac.Connection
import Tindrel.ManageBac.Pages

// The ManageBac Sync sheet's content: the connection and sync sheet for the window's request.
ManageBacConnectionFlowView {
    id: content
    /** The sync mode's raw value; empty for connect. */
    property string mode
    signal close()

    focus: true
    context: TaskServices.context
    syncMode: content.mode.length > 0 ? content.mode : "quick"
    onCompleted: content.close()
    onCancelled: content.close()
}
