import QtQml

// The two agreement documents, always listed user agreement first: titles, symbols and sections.
QtObject {
    readonly property var allCases: ["terms", "privacy"]

    function title(document) {
        return document === "privacy" ? qsTr("Tindrel Privacy Policy") : qsTr("Tindrel User Agreement")
    }

    function symbol(document) {
        return document === "privacy" ? "hand.raised" : "doc.text"
    }

    // Each section is a heading and one paragraph.
    function sections(document) {
        if (document === "privacy") {
            return [
                { heading: qsTr("What stays on your computer"),
                  body: qsTr("Your tasks, notes, courses, attendance, profile information, notices and settings are stored on this computer. None of it is uploaded to Tindrel's own servers, to analytics or to model-training services. The optional connections to outside services are described below.") },
                { heading: qsTr("How Tindrel AI uses your data"),
                  body: qsTr("The downloadable local model (Tindrel Mini), the on-device models of the system, text recognition in images and the automatic priority scans all run on this computer. When you choose an external model, the current request goes directly to that provider and can contain recent chat turns, relevant task details or text you submitted. API keys are kept in the system keyring and used only to sign in to the provider you chose.") },
                { heading: qsTr("Conversation history"),
                  body: qsTr("Your conversations with the study assistant are saved on this computer. In a long conversation only the recent turns and short excerpts of earlier messages are given to the on-device model; the saved record stays complete. You can delete a single conversation from the history menu.") },
                { heading: qsTr("When Tindrel uses the network"),
                  body: qsTr("Checking for updates and downloading the application or the optional model contact the public download service, which receives ordinary request data such as your IP address but no learning content. Only when you turn on web search or ask the AI to find resources are cleaned-up search keywords (or a task's subject and title) sent to public reference services or to your own Tavily or Brave key, without notes or personal details. A ManageBac connection, if you set one up, signs in and syncs directly with your school's service, can be disconnected at any time, and never passes through Tindrel's servers.") },
                { heading: qsTr("Your choices and copies"),
                  body: qsTr("Local reminders follow the notification settings of your system. You choose where an exported backup is saved or shared; a cloud folder or sharing service you pick follows its own rules. Deleting the local AI model or its downloads deletes no tasks. Your consent choice is stored on this computer.") }
            ]
        }
        return [
            { heading: qsTr("Using Tindrel"),
              body: qsTr("Tindrel helps you organise your learning. Use it, and any school service you connect, according to the rules that apply to you. Keep backups of important tasks, and treat your school's official notices as the final word on deadlines and requirements.") },
            { heading: qsTr("Review AI suggestions"),
              body: qsTr("AI can misread a notice or make an incomplete suggestion. Review draft tasks, dates and study plans before you apply them. Automatic priority may adjust eligible tasks, and you can switch to manual priority at any time.") },
            { heading: qsTr("Updates and your choice"),
              body: qsTr("Model and software downloads are optional and managed in Settings. Declining the agreement quits Tindrel and its tray panel without deleting any existing data.") }
        ]
    }
}
