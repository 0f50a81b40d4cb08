import QtQuick
import QtQuick.Controls
import Tindrel.Components

// The exam-planning part of the academic planning section: scope, target score and past papers.
Column {
    id: root
    property var form
    spacing: 12

    TindrelFieldLabel { text: qsTr("Exam Planning") }
    TextField {
        width: root.width
        text: root.form ? root.form.examScope : ""
        placeholderText: qsTr("Exam scope")
        Accessible.name: qsTr("Exam scope")
        onTextEdited: root.form.examScope = text
    }
    Item {
        width: root.width
        height: target.implicitHeight
        Text { textFormat: Text.PlainText; anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; text: qsTr("Target Score"); color: TindrelStyle.ink; font.pixelSize: TindrelStyle.bodySize }
        TextField {
            id: target
            anchors.right: parent.right
            width: 100
            horizontalAlignment: Text.AlignRight
            text: root.form && root.form.targetScore !== undefined ? String(root.form.targetScore) : ""
            placeholderText: qsTr("None")
            validator: DoubleValidator { bottom: 0 }
            Accessible.name: qsTr("Target Score")
            onTextEdited: root.form.targetScore = text.length > 0 ? Number(text) : undefined
        }
    }
    Repeater {
        model: [{ title: qsTr("Past Papers Goal"), key: "pastPaperTarget" }, { title: qsTr("Past Papers Done"), key: "pastPapersCompleted" }]
        delegate: Item {
            required property var modelData
            width: root.width
            height: box.implicitHeight
            Text { textFormat: Text.PlainText; anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; text: modelData.title; color: TindrelStyle.ink; font.pixelSize: TindrelStyle.bodySize }
            SpinBox {
                id: box
                anchors.right: parent.right
                from: 0
                to: 200
                value: root.form ? root.form[modelData.key] : 0
                Accessible.name: modelData.title
                onValueModified: root.form[modelData.key] = value
            }
        }
    }
}
