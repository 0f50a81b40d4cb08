import QtQuick
import QtQuick.Layouts

// The form rows of one remote profile's model options: model, thinking level, context window.
// It changes nothing but its three values; the host reads them back through the change signals.
ColumnLayout {
    property var profile
    property string modelName
    property string thinking
    property var contextWindow
}
