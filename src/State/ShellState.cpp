#include "State/ShellState.h"

#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "State/DataWorkspace.h"
#include "State/PrivacyGate.h"
#include "State/RootContentState.h"
#include "State/SoftwareUpdaterControl.h"
#include "Theme/TindrelBilingualText.h"

ShellState::ShellState(PrivacyGate *gate, DataWorkspace *workspace, SoftwareUpdaterControl *updater,
                       SharedBackupImport *importer, NotificationCenter *center, QObject *parent)
    : QObject(parent)
    , m_gate(gate)
    , m_workspace(workspace)
    , m_updater(updater)
    , m_importer(importer)
    , m_center(center)
{
    connect(gate, &PrivacyGate::needsWelcomeChanged, this, [this] {
        Q_EMIT contentChanged();
        Q_EMIT checkForUpdatesEnabledChanged();
        runStartUp();
    });
    connect(workspace, &DataWorkspace::statusChanged, this, &ShellState::workspaceChanged);
    connect(updater, &SoftwareUpdaterControl::canCheckForUpdatesChanged, this, &ShellState::checkForUpdatesEnabledChanged);
}

ShellState::~ShellState() = default;

QString ShellState::mainContent() const
{
    if (m_gate->needsWelcome())
        return QStringLiteral("consent");
    switch (m_workspace->status()) {
    case DataWorkspace::Status::pending: return QStringLiteral("progress");
    case DataWorkspace::Status::failed: return QStringLiteral("unavailable");
    case DataWorkspace::Status::ready: return QStringLiteral("content");
    }
    return QStringLiteral("progress");
}

QString ShellState::settingsContent() const
{
    const QString main = mainContent();
    return main == QLatin1String("consent") ? QStringLiteral("locked") : main;
}

bool ShellState::newTaskEnabled() const
{
    return !m_gate->needsWelcome();
}

bool ShellState::checkForUpdatesEnabled() const
{
    return !m_gate->needsWelcome() && m_updater->canCheckForUpdates();
}

QString ShellState::dataErrorDescription() const
{
    return m_workspace->errorDescription();
}

QString ShellState::agreementRequiredTitle() const
{
    return TindrelBilingualText::pick(QStringLiteral("Agreement Required"), QStringLiteral("请先阅读使用协议"));
}

QString ShellState::agreementRequiredDescription() const
{
    return TindrelBilingualText::pick(QStringLiteral("Open the Tindrel window to review the agreement."),
                                      QStringLiteral("请在 Tindrel 主窗口查看协议。"));
}

void ShellState::runStartUp()
{
    m_workspace->runStartUp(m_gate->needsWelcome());
}

void ShellState::workspaceChanged()
{
    if (m_workspace->status() == DataWorkspace::Status::ready && !m_root)
        m_root = std::make_unique<RootContentState>(m_workspace->store(), m_importer, m_center);
    Q_EMIT contentChanged();
    if (m_root) {
        const QStringList waiting = std::exchange(m_waitingFiles, {});
        for (const QString &file : waiting)
            m_root->importSharedBackup(file);
    }
}

void ShellState::newTask()
{
    if (!newTaskEnabled())
        return;
    if (m_center)
        m_center->post(NotificationNames::createTask);
    Q_EMIT createTaskPosted();
}

void ShellState::checkForUpdates()
{
    if (checkForUpdatesEnabled())
        m_updater->checkForUpdates();
}

void ShellState::openFile(const QString &pathOrUrl)
{
    // The root view handles opened files; until it exists (consent due, workspace pending) they wait.
    if (m_root)
        m_root->importSharedBackup(pathOrUrl);
    else
        m_waitingFiles.append(pathOrUrl);
}
