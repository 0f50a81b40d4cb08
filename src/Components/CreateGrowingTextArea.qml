import QtQuick
import QtQuick.Controls

// A borderless text area that grows from three lines to six and then scrolls within itself.
ScrollView {
    id: root
    property alias text: area.text
    property string placeholder
    signal edited(string value)
    readonly property real lineHeight: fontMetrics.lineSpacing
    implicitHeight: Math.min(Math.max(area.lineCount, 3), 6) * lineHeight + area.topPadding + area.bottomPadding
    clip: true

    FontMetrics { id: fontMetrics; font: area.font }
    TextArea {
        id: area
        wrapMode: TextArea.Wrap
        placeholderText: root.placeholder
        background: null
        leftPadding: 0
        topPadding: 2
        bottomPadding: 2
        color: TindrelStyle.ink
        font.pixelSize: TindrelStyle.bodySize
        Accessible.name: root.placeholder
        onTextChanged: if (activeFocus) root.edited(text)
    }
}
