#include "Tasks/ImportRecoveryControlsState.h"

#include "Models/ModelContext.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "State/TindrelStore.h"
#include "Tasks/ImportRecovery.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>

namespace {

bool snapshotExists()
{
    return QFileInfo::exists(ImportRecovery::url());
}

} // namespace

ImportRecoveryControlsState::ImportRecoveryControlsState(QObject *parent)
    : QObject(parent), m_hasRecovery(snapshotExists())
{
    // A sync that takes a new snapshot ends by announcing a connection change.
    m_observer = NotificationCenter::defaultCenter()->addObserver(NotificationNames::manageBacConnectionDidChange, this,
                                                                  [this](const QString &, const QVariantMap &) { refresh(); });
}

ImportRecoveryControlsState::~ImportRecoveryControlsState()
{
    NotificationCenter::defaultCenter()->removeObserver(m_observer);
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
    if (!m_context || !m_store)
        return;
    auto snapshot = ImportRecovery::restore(*m_context);
    if (!snapshot) {
        fail(snapshot.error().localizedDescription());
        return;
    }
    bringStoreInLine(snapshot->subjects.value_or(QStringList()), snapshot->curriculum);
    setHasRecovery(false);
}

void ImportRecoveryControlsState::clearAll()
{
    setConfirmClear(false);
    if (!m_context || !m_store)
        return;
    if (auto cleared = ImportRecovery::clear(*m_context); !cleared) {
        fail(cleared.error().localizedDescription());
        return;
    }
    bringStoreInLine(QStringList(), std::nullopt);
    setHasRecovery(false);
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
