import QtQuick

// The panel's few glyphs that the shipped symbol set lacks, drawn in one colour.
Canvas {
    id: glyph
    property string name
    property color color: "white"
    property real size: 12
    width: size
    height: size
    onNameChanged: requestPaint()
    onColorChanged: requestPaint()
    Accessible.ignored: true
    onPaint: {
        const c = getContext("2d")
        const s = width
        c.reset()
        c.fillStyle = color
        c.strokeStyle = color
        c.lineWidth = Math.max(1.4, s / 8)
        c.lineCap = "round"
        c.lineJoin = "round"
        switch (name) {
        case "pause.fill":
            c.fillRect(s * 0.2, s * 0.12, s * 0.22, s * 0.76)
            c.fillRect(s * 0.58, s * 0.12, s * 0.22, s * 0.76)
            break
        case "play.fill":
            c.beginPath(); c.moveTo(s * 0.22, s * 0.1); c.lineTo(s * 0.88, s * 0.5); c.lineTo(s * 0.22, s * 0.9)
            c.closePath(); c.fill()
            break
        case "stop.fill":
            c.fillRect(s * 0.16, s * 0.16, s * 0.68, s * 0.68)
            break
        case "camera.fill":
            c.fillRect(s * 0.06, s * 0.3, s * 0.88, s * 0.6)
            c.fillRect(s * 0.32, s * 0.16, s * 0.36, s * 0.18)
            c.globalCompositeOperation = "destination-out"
            c.beginPath(); c.arc(s * 0.5, s * 0.6, s * 0.17, 0, Math.PI * 2); c.fill()
            break
        case "arrow.up.left.and.arrow.down.right":
            c.beginPath()
            c.moveTo(s * 0.18, s * 0.82); c.lineTo(s * 0.82, s * 0.18)
            c.moveTo(s * 0.48, s * 0.18); c.lineTo(s * 0.82, s * 0.18); c.lineTo(s * 0.82, s * 0.52)
            c.moveTo(s * 0.18, s * 0.48); c.lineTo(s * 0.18, s * 0.82); c.lineTo(s * 0.52, s * 0.82)
            c.stroke()
            break
        }
    }
}
