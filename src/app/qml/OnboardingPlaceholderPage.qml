import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tindrel
import Tindrel.Theme

// Stands in for the onboarding pages (welcome, features, name, curriculum, subjects).
ShellEmptyState {
    id: page

    required property RootContentState root
    readonly property TindrelStore store: root.store
    readonly property string name: root.page

    symbol: "sparkles"
    title: {
        switch (name) {
        case "welcome": return "Welcome page"
        case "features": return "Feature introduction page"
        case "name": return "Name page"
        case "curriculum": return "Curriculum page"
        default: return "Subject page"
        }
    }
    description: "Onboarding goes here."

    TextField {
        id: nameField
        objectName: "nameField"
        visible: page.name === "name"
        placeholderText: "Your name"
        Layout.preferredWidth: 220
    }
    Button {
        objectName: "onboardingContinue"
        text: page.name === "subjects" ? "Create Learning Space" : "Continue"
        highlighted: true
        onClicked: {
            switch (page.name) {
            case "welcome": page.root.welcomeCompleted(); break
            case "features": page.root.featureIntroContinued(); break
            case "name": page.store.updateUserName(nameField.text); page.store.showCurriculumSelection(); break
            case "curriculum": page.store.showSubjectSelection(); break
            default: page.store.createLearningSpace(); break
            }
        }
    }
}
