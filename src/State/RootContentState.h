#pragma once

#include "State/ShellAlertQueue.h"
#include "State/TindrelStore.h"

#include <QtGui/QColor>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

class NotificationCenter;
class SharedBackupImport;

/**
 * What the main window shows once the workspace has a container: the page for the store's phase,
 * the entrance-film flag, the window's tint and display mode, files opened with the application
 * and the one alert for failed saves and imports.
 */
class RootContentState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString page READ page NOTIFY pageChanged)
    Q_PROPERTY(bool isEnteringLearningSpace READ isEnteringLearningSpace NOTIFY isEnteringLearningSpaceChanged)
    Q_PROPERTY(bool animatesPhaseChanges READ animatesPhaseChanges NOTIFY isEnteringLearningSpaceChanged)
    Q_PROPERTY(bool usesOnboardingBackground READ usesOnboardingBackground NOTIFY pageChanged)
    Q_PROPERTY(QString displayMode READ displayMode NOTIFY appearanceChanged)
    Q_PROPERTY(QColor tintLight READ tintLight NOTIFY appearanceChanged)
    Q_PROPERTY(QColor tintDark READ tintDark NOTIFY appearanceChanged)
    Q_PROPERTY(ShellAlertQueue *alerts READ alerts CONSTANT)
    Q_PROPERTY(TindrelStore *store READ store CONSTANT)
    Q_PROPERTY(bool isImporting READ isImporting NOTIFY importingChanged)
    Q_PROPERTY(QString importingMessage READ importingMessage NOTIFY importingChanged)

public:
    /**
     * `importer` is not owned and must outlive this state; every save-failure notice
     * (NotificationNames::taskPersistenceSaveFailed) posted on `center` (when given) becomes an alert.
     */
    RootContentState(TindrelStore *store, SharedBackupImport *importer, NotificationCenter *center,
                     QObject *parent = nullptr);

    /** "welcome", "features", "name", "curriculum", "subjects" or "dashboard". */
    [[nodiscard]] QString page() const;
    [[nodiscard]] bool isEnteringLearningSpace() const;
    [[nodiscard]] bool animatesPhaseChanges() const { return !isEnteringLearningSpace(); }
    [[nodiscard]] bool usesOnboardingBackground() const;
    [[nodiscard]] QString displayMode() const;
    [[nodiscard]] QColor tintLight() const;
    [[nodiscard]] QColor tintDark() const;
    [[nodiscard]] ShellAlertQueue *alerts() { return &m_alerts; }
    [[nodiscard]] TindrelStore *store() const { return m_store; }

    /** Files from this size on take about half a second or more to import: progress is shown first. */
    static constexpr qint64 longImportSize = 4 * 1024 * 1024;

    /**
     * Imports a file opened with the application (any phase); a refused file fails as unreadable.
     * A long import first shows its progress for a moment, then runs; files opened meanwhile follow.
     */
    Q_INVOKABLE void importSharedBackup(const QString &pathOrUrl);
    [[nodiscard]] bool isImporting() const { return !m_importQueue.isEmpty(); }
    [[nodiscard]] QString importingMessage() const;
    /** Shows one "TindrelTaskPersistence.saveFailed" notice. */
    Q_INVOKABLE void handleSaveFailure(const QVariantMap &userInfo);
    /** The entrance film's completion. */
    Q_INVOKABLE void finishEntrance();
    /** The onboarding pages' actions the root view passes on. */
    Q_INVOKABLE void welcomeCompleted();
    Q_INVOKABLE void featureIntroContinued();

Q_SIGNALS:
    void pageChanged();
    void isEnteringLearningSpaceChanged();
    void appearanceChanged();
    void importingChanged();

private:
    QPointer<TindrelStore> m_store;
    SharedBackupImport *m_importer = nullptr;
    ShellAlertQueue m_alerts;
    QStringList m_importQueue;

    void runImport(const QString &path);
    void runNextImport();
};
