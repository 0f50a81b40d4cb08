#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>

#include "State/PrivacyGate.h"
#include "State/RootContentState.h"

class DataWorkspace;
class NotificationCenter;
class SharedBackupImport;
class SoftwareUpdaterControl;

/**
 * The application's scenes: what the main and settings windows show (consent, progress, the
 * "Unable to Open Local Data" panel or content), the commands' enabled states, and the start-up
 * task that creates the data workspace once the gate is open.
 */
class ShellState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString mainContent READ mainContent NOTIFY contentChanged)
    Q_PROPERTY(QString settingsContent READ settingsContent NOTIFY contentChanged)
    Q_PROPERTY(bool newTaskEnabled READ newTaskEnabled NOTIFY contentChanged)
    Q_PROPERTY(bool checkForUpdatesEnabled READ checkForUpdatesEnabled NOTIFY checkForUpdatesEnabledChanged)
    Q_PROPERTY(QString dataErrorDescription READ dataErrorDescription NOTIFY contentChanged)
    Q_PROPERTY(QString agreementRequiredTitle READ agreementRequiredTitle CONSTANT)
    Q_PROPERTY(QString agreementRequiredDescription READ agreementRequiredDescription CONSTANT)
    Q_PROPERTY(PrivacyGate *gate READ gate CONSTANT)
    Q_PROPERTY(RootContentState *root READ root NOTIFY contentChanged)
    Q_PROPERTY(bool isShowingFileAlert READ isShowingFileAlert NOTIFY fileAlertChanged)
    Q_PROPERTY(QString fileAlertTitle READ fileAlertTitle CONSTANT)
    Q_PROPERTY(QString fileAlertMessage READ fileAlertMessage NOTIFY fileAlertChanged)

public:
    /** Nothing owned but the root state; "tindrel.create-task" and the save failures go through `center`. */
    ShellState(PrivacyGate *gate, DataWorkspace *workspace, SoftwareUpdaterControl *updater, SharedBackupImport *importer,
               NotificationCenter *center, QObject *parent = nullptr);
    ~ShellState() override;

    /** "consent", "progress", "unavailable" or "content". */
    [[nodiscard]] QString mainContent() const;
    /** "locked", "progress", "unavailable" or "content". */
    [[nodiscard]] QString settingsContent() const;
    [[nodiscard]] bool newTaskEnabled() const;
    [[nodiscard]] bool checkForUpdatesEnabled() const;
    [[nodiscard]] QString dataErrorDescription() const;
    [[nodiscard]] QString agreementRequiredTitle() const;
    [[nodiscard]] QString agreementRequiredDescription() const;
    [[nodiscard]] PrivacyGate *gate() const { return m_gate; }
    /** Present once the workspace holds a container. */
    [[nodiscard]] RootContentState *root() const { return m_root.get(); }

    /** A file handed over while the local data cannot be opened: it is not imported, and says so. */
    [[nodiscard]] bool isShowingFileAlert() const { return !m_refusedFiles.isEmpty(); }
    [[nodiscard]] QString fileAlertTitle() const;
    [[nodiscard]] QString fileAlertMessage() const;
    Q_INVOKABLE void dismissFileAlert();

    /** The start-up task; runs again whenever the gate opens or closes. */
    Q_INVOKABLE void runStartUp();
    Q_INVOKABLE void newTask();
    Q_INVOKABLE void checkForUpdates();
    /** A file handed to the application; held until the root content exists. */
    Q_INVOKABLE void openFile(const QString &pathOrUrl);

Q_SIGNALS:
    void contentChanged();
    void fileAlertChanged();
    void checkForUpdatesEnabledChanged();
    /** "tindrel.create-task" as the windows see it, right after it was posted. */
    void createTaskPosted();
    /** A second launch asked for the main window. */
    void activationRequested();

private:
    void workspaceChanged();

    PrivacyGate *m_gate;
    DataWorkspace *m_workspace;
    SoftwareUpdaterControl *m_updater;
    SharedBackupImport *m_importer;
    NotificationCenter *m_center;
    std::unique_ptr<RootContentState> m_root;
    QStringList m_waitingFiles;
    QStringList m_refusedFiles;
};
