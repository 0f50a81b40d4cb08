import QtQuick
import Tindrel.Onboarding

// The onboarding page of the store's phase; every page moves on only through the store.
Item {
    id: pages

    // The shell's root content state: its page name, its store and the welcome and feature actions.
    required property var root

    Loader {
        anchors.fill: parent
        sourceComponent: {
            switch (pages.root.page) {
            case "welcome": return welcome
            case "features": return features
            case "name": return name
            case "curriculum": return curriculum
            default: return subjects
            }
        }
    }

    Component { id: welcome; WelcomeView { onCompleted: pages.root.welcomeCompleted() } }
    Component { id: features; FeatureIntroView { onContinued: pages.root.featureIntroContinued() } }
    Component { id: name; UserNameEntryView { store: pages.root.store } }
    Component { id: curriculum; CurriculumSelectionView { store: pages.root.store } }
    Component { id: subjects; SubjectSelectionView { store: pages.root.store } }
}
