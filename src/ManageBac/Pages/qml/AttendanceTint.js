.pragma library
// The platform's standard green, orange, red and the secondary style, per attendance state.
function of(state, style) {
    switch (state) {
    case "present": return style.dark ? "#30d158" : "#28a745"
    case "late": return style.dark ? "#ff9f0a" : "#e67e00"
    case "absent": return style.dark ? "#ff453a" : "#e0342b"
    }
    return style.secondaryText
}
