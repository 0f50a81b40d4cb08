import QtQuick
import Tindrel.Components

// One chat message inside its bubble. `message` carries `role` ("user" or "assistant"), `text`
// and an optional `reasoning`.
TindrelText {
    property var message: ({ role: "assistant", text: "", reasoning: "" })
    text: message ? message.text : ""
    wrapMode: Text.Wrap
}
