#include "State/ShellState.h"

#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "State/DataWorkspace.h"
#include "State/PrivacyGate.h"
#include "State/RootContentState.h"
#include "State/SoftwareUpdaterControl.h"
#include "Theme/TindrelBilingualText.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>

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
    // Files that waited for data that cannot be opened are not kept waiting in silence.
    if (m_workspace->status() == DataWorkspace::Status::failed && !m_waitingFiles.isEmpty()) {
        m_refusedFiles += std::exchange(m_waitingFiles, {});
        Q_EMIT fileAlertChanged();
    }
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
    if (m_root) {
        m_root->importSharedBackup(pathOrUrl);
    } else if (m_workspace->status() == DataWorkspace::Status::failed) {
        m_refusedFiles.append(pathOrUrl);
        Q_EMIT fileAlertChanged();
    } else {
        m_waitingFiles.append(pathOrUrl);
    }
}

QString ShellState::fileAlertTitle() const
{
    return QCoreApplication::translate("ShellState", "Unable to Open Local Data");
}

QString ShellState::fileAlertMessage() const
{
    if (m_refusedFiles.isEmpty())
        return {};
    const QUrl url(m_refusedFiles.first());
    const QString name = QFileInfo(url.isLocalFile() ? url.toLocalFile() : m_refusedFiles.first()).fileName();
    return QCoreApplication::translate("ShellState",
                                       "Tindrel could not open its local data, so “%1” was not imported.")
        .arg(name);
}

void ShellState::dismissFileAlert()
{
    if (m_refusedFiles.isEmpty())
        return;
    m_refusedFiles.removeFirst();
    Q_EMIT fileAlertChanged();
}

#include "moc_ShellState.cpp"
