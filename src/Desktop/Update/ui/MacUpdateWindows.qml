import QtQuick
import Tindrel.Update

// The updater's windows, hosted by the main window.
QtObject {
    id: windows

    readonly property var updater: SoftwareUpdater

    property UpdateStandardWindow standard: UpdateStandardWindow { driver: windows.updater.driver }
    property MacUpdatePanelWindow panel: MacUpdatePanelWindow { driver: windows.updater.driver }
}
