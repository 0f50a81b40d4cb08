import QtQuick
import Tindrel.Dashboard
import Tindrel.Onboarding.Entrance

// The week's calendar on the home page, below its first screen. The home reads this file by its
// address when it makes the section, after its first frame, so a start reads none of the
// calendar's files.
CalendarPreviewSection {
    EntranceLanding.mark: visible ? "calendar" : ""
}
