#include "Tasks/Backup/ImportRecoveryControlsState.h"

#include "Models/ModelContext.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "State/TindrelStore.h"
#include "Tasks/Backup/ImportRecovery.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>

ImportRecoveryControlsState::ImportRecoveryControlsState(QObject *parent) : QObject(parent) {}

ImportRecoveryControlsState::~ImportRecoveryControlsState()
{
    if (m_recovery && m_recovery->notifications())
        m_recovery->notifications()->removeObserver(m_observer);
}

void ImportRecoveryControlsState::setRecovery(ImportRecovery *recovery)
{
    if (m_recovery == recovery)
        return;
    if (m_recovery && m_recovery->notifications())
        m_recovery->notifications()->removeObserver(m_observer);
    m_observer = 0;
    m_recovery = recovery;
    // A sync that takes a new snapshot ends by announcing a connection change.
    if (recovery && recovery->notifications())
        m_observer = recovery->notifications()->addObserver(NotificationNames::manageBacConnectionDidChange, this,
                                                            [this](const QString &, const QVariantMap &) { refresh(); });
    Q_EMIT recoveryChanged();
    refresh();
}

bool ImportRecoveryControlsState::snapshotExists() const
{
    return m_recovery && QFileInfo::exists(m_recovery->url());
}

void ImportRecoveryControlsState::setStore(TindrelStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    Q_EMIT storeChanged();
}

void ImportRecoveryControlsState::setContext(ModelContext *context)
{
    if (m_context == context)
        return;
    m_context = context;
    Q_EMIT contextChanged();
}

void ImportRecoveryControlsState::refresh()
{
    setHasRecovery(snapshotExists());
}

void ImportRecoveryControlsState::requestRestore()
{
    if (m_hasRecovery)
        setConfirmRestore(true);
}

void ImportRecoveryControlsState::requestClear()
{
    setConfirmClear(true);
}

void ImportRecoveryControlsState::cancelConfirmation()
{
    setConfirmRestore(false);
    setConfirmClear(false);
}

void ImportRecoveryControlsState::restore()
{
    setConfirmRestore(false);
    if (!m_context || !m_store || !m_recovery)
        return;
    auto snapshot = m_recovery->restore(*m_context);
    if (!snapshot) {
        fail(snapshot.error().localizedDescription());
        return;
    }
    bringStoreInLine(snapshot->subjects.value_or(QStringList()), snapshot->curriculum);
    setHasRecovery(false);
    tell(QCoreApplication::translate("ImportRecoveryControls", "Import Undone"),
         QCoreApplication::translate("ImportRecoveryControls",
                                     "Your learning data is back as it was before the latest import or sync."));
}

void ImportRecoveryControlsState::clearAll()
{
    setConfirmClear(false);
    if (!m_context || !m_store || !m_recovery)
        return;
    if (auto cleared = m_recovery->clear(*m_context); !cleared) {
        fail(cleared.error().localizedDescription());
        return;
    }
    bringStoreInLine(QStringList(), std::nullopt);
    setHasRecovery(false);
    tell(QCoreApplication::translate("ImportRecoveryControls", "Learning Data Cleared"),
         QCoreApplication::translate("ImportRecoveryControls",
                                     "All tasks, courses and school data have been deleted from this computer."));
}

void ImportRecoveryControlsState::bringStoreInLine(const QStringList &subjects, std::optional<Curriculum> curriculum)
{
    if (curriculum)
        m_store->setCurriculum(*curriculum);
    m_store->setSelectedSubjects(QSet<QString>(subjects.begin(), subjects.end()));
    m_store->clearDeletionUndo();
    m_store->saveProfile();
}

void ImportRecoveryControlsState::dismissError()
{
    if (!m_errorMessage)
        return;
    m_errorMessage.reset();
    Q_EMIT errorMessageChanged();
}

void ImportRecoveryControlsState::dismissNotice()
{
    if (m_noticeTitle.isEmpty())
        return;
    m_noticeTitle.clear();
    m_noticeMessage.clear();
    Q_EMIT noticeChanged();
}

void ImportRecoveryControlsState::tell(const QString &title, const QString &message)
{
    m_noticeTitle = title;
    m_noticeMessage = message;
    Q_EMIT noticeChanged();
}

void ImportRecoveryControlsState::fail(const QString &message)
{
    m_errorMessage = message;
    Q_EMIT errorMessageChanged();
}

void ImportRecoveryControlsState::setHasRecovery(bool value)
{
    if (m_hasRecovery == value)
        return;
    m_hasRecovery = value;
    Q_EMIT hasRecoveryChanged();
}

void ImportRecoveryControlsState::setConfirmRestore(bool value)
{
    if (m_confirmRestore == value)
        return;
    m_confirmRestore = value;
    Q_EMIT confirmRestoreChanged();
}

void ImportRecoveryControlsState::setConfirmClear(bool value)
{
    if (m_confirmClear == value)
        return;
    m_confirmClear = value;
    Q_EMIT confirmClearChanged();
}

#include "moc_ImportRecoveryControlsState.cpp"
