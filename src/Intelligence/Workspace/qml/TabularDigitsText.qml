import QtQuick
import Tindrel.Components

// One line of text whose digits each sit in a cell as wide as the font's widest digit, so that
// figures in rows above one another line up (tabular figures) in any font. Many desktop fonts
// draw "1" narrower than "0" and Qt 6.4 cannot ask a font for its tabular forms. The text
// between the digits keeps its own shaping; only the digits are drawn one by one.
Row {
    id: root
    property string text
    property alias font: metrics.font
    property color color: TindrelStyle.ink
    readonly property real digitWidth: {
        let widest = 0
        for (let digit = 0; digit <= 9; ++digit)
            widest = Math.max(widest, metrics.advanceWidth(String(digit)))
        return Math.ceil(widest)
    }

    // The runs stand on one baseline: a run drawn in a fallback font (Chinese beside Latin digits)
    // has a taller line than the digits beside it.
    readonly property real runBaseline: {
        let lowest = 0
        for (let i = 0; i < children.length; ++i)
            lowest = Math.max(lowest, children[i].baselineOffset)
        return lowest
    }
    baselineOffset: runBaseline

    Accessible.role: Accessible.StaticText
    Accessible.name: text
    LayoutMirroring.enabled: false

    FontMetrics { id: metrics; font.pixelSize: TindrelStyle.bodySize }

    Repeater {
        // Runs of one digit each or of everything between digits.
        model: root.text.match(/[0-9]|[^0-9]+/g) || []
        delegate: TindrelText {
            required property string modelData
            readonly property bool isDigit: /^[0-9]$/.test(modelData)
            text: modelData
            font: root.font
            color: root.color
            // The advance, not the drawn width, so a run's trailing space still separates it.
            width: isDigit ? root.digitWidth : Math.ceil(metrics.advanceWidth(modelData))
            y: root.runBaseline - baselineOffset
            horizontalAlignment: isDigit ? Text.AlignHCenter : Text.AlignLeft
            Accessible.ignored: true
        }
    }
}
