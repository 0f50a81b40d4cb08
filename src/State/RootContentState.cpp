#include "State/RootContentState.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>

namespace {
// Milliseconds the progress is on screen before the import blocks the main thread: a few frames.
constexpr int progressLead = 120;
} // namespace

#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "State/OpenedFile.h"
#include "State/SharedBackupImport.h"
#include "State/ShellText.h"
#include "State/TindrelStore.h"

RootContentState::RootContentState(TindrelStore *store, SharedBackupImport *importer, NotificationCenter *center,
                                   QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_importer(importer)
{
    if (center) {
        center->addObserver(NotificationNames::taskPersistenceSaveFailed, this,
                            [this](const QString &, const QVariantMap &userInfo) { handleSaveFailure(userInfo); });
    }
    // Said before the new start the onboarding offers, which would otherwise look like a first run.
    if (store->setAsideProfile())
        m_alerts.present(ShellAlerts::damagedProfile(*store->setAsideProfile()));
    connect(store, &TindrelStore::phaseChanged, this, &RootContentState::pageChanged);
    connect(store, &TindrelStore::isEnteringLearningSpaceChanged, this,
            &RootContentState::isEnteringLearningSpaceChanged);
    connect(store, &TindrelStore::appearanceSettingsChanged, this, &RootContentState::appearanceChanged);
}

QString RootContentState::page() const
{
    if (!m_store)
        return {};
    switch (m_store->phase()) {
    case TindrelPhase::welcome: return QStringLiteral("welcome");
    case TindrelPhase::features: return QStringLiteral("features");
    case TindrelPhase::name: return QStringLiteral("name");
    case TindrelPhase::curriculum: return QStringLiteral("curriculum");
    case TindrelPhase::subjects: return QStringLiteral("subjects");
    case TindrelPhase::dashboard: return QStringLiteral("dashboard");
    }
    return {};
}

bool RootContentState::isEnteringLearningSpace() const
{
    return m_store && m_store->isEnteringLearningSpace();
}

bool RootContentState::usesOnboardingBackground() const
{
    return m_store && m_store->phase() != TindrelPhase::dashboard;
}

QString RootContentState::displayMode() const
{
    return m_store ? m_store->appearanceSettings().displayMode.rawValue() : QStringLiteral("system");
}

QColor RootContentState::tintLight() const
{
    return m_store ? m_store->appearanceSettings().accent.color().light : QColor();
}

QColor RootContentState::tintDark() const
{
    return m_store ? m_store->appearanceSettings().accent.color().dark : QColor();
}

void RootContentState::importSharedBackup(const QString &pathOrUrl)
{
    const auto path = OpenedFile::acceptedPath(pathOrUrl);
    if (!path) {
        m_alerts.present(ShellAlerts::importFailure(
            ShellText::text("File Read Failed"),
            ShellText::text("The file could not be read. Make sure it is still accessible in the file manager.")));
        return;
    }
    // A long import reads and saves in one go on the main thread: the window first draws its progress.
    if (!m_importQueue.isEmpty() || QFileInfo(*path).size() >= longImportSize) {
        m_importQueue.append(*path);
        Q_EMIT importingChanged();
        if (m_importQueue.size() == 1)
            QTimer::singleShot(progressLead, this, &RootContentState::runNextImport);
        return;
    }
    runImport(*path);
}

QString RootContentState::importingMessage() const
{
    if (m_importQueue.isEmpty())
        return {};
    return QCoreApplication::translate("RootContentState", "Importing “%1”…")
        .arg(QFileInfo(m_importQueue.first()).fileName());
}

void RootContentState::runNextImport()
{
    if (m_importQueue.isEmpty())
        return;
    runImport(m_importQueue.first());
    m_importQueue.removeFirst();
    Q_EMIT importingChanged();
    if (!m_importQueue.isEmpty())
        QTimer::singleShot(progressLead, this, &RootContentState::runNextImport);
}

void RootContentState::runImport(const QString &acceptedPath)
{
    const SharedBackupImport::Outcome outcome = m_importer->importFile(acceptedPath);
    if (const auto *failed = std::get_if<SharedBackupImport::Failed>(&outcome)) {
        m_alerts.present(ShellAlerts::importFailure(failed->title, failed->description));
        return;
    }
    const auto &imported = std::get<SharedBackupImport::Imported>(outcome);
    if (m_store && m_store->phase() == TindrelPhase::dashboard)
        m_store->setSelectedTab(MainTab::tasks);
    m_alerts.present(ShellAlerts::importComplete(imported.imported, imported.skipped));
}

void RootContentState::handleSaveFailure(const QVariantMap &userInfo)
{
    m_alerts.present(ShellAlerts::saveFailure(userInfo));
}

void RootContentState::finishEntrance()
{
    if (m_store)
        m_store->setEnteringLearningSpace(false);
}

void RootContentState::welcomeCompleted()
{
    if (m_store)
        m_store->showFeatureIntro();
}

void RootContentState::featureIntroContinued()
{
    if (m_store)
        m_store->showNameEntry();
}

#include "moc_RootContentState.cpp"
