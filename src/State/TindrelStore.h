#pragma once

#include "Models/Curriculum.h"
#include "Models/LearningProfile.h"
#include "Models/MainTab.h"
#include "Models/TindrelPhase.h"
#include "State/TindrelAppearanceSettings.h"
#include "State/TindrelStorage.h"
#include "State/TindrelTaskDisplaySettings.h"

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class TypedDefaults;

/** The pending undo of a task deletion: the deleted tasks' backup JSON and their number. */
struct DeletedTaskUndo
{
    QUuid id;
    QString json;
    qint64 count = 0;

    friend bool operator==(const DeletedTaskUndo &, const DeletedTaskUndo &) = default;
};

/**
 * The observable app-wide state on the main thread: onboarding phase, the learner's choices, the
 * selected section, the appearance and task-display preferences and the pending deletion undo.
 */
class TindrelStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int phase READ phaseValue NOTIFY phaseChanged)
    Q_PROPERTY(bool isEnteringLearningSpace READ isEnteringLearningSpace WRITE setEnteringLearningSpace NOTIFY isEnteringLearningSpaceChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY userNameChanged)
    Q_PROPERTY(int selectedTab READ selectedTabValue NOTIFY selectedTabChanged)
    Q_PROPERTY(bool hasPendingDeletionUndo READ hasPendingDeletionUndo NOTIFY pendingDeletionUndoChanged)

public:
    /** Runs `job` once on the main thread after `delay`, unless `context` is gone by then. */
    using DelayedJob = std::function<void(std::chrono::milliseconds delay, QObject *context, std::function<void()> job)>;

    static constexpr std::chrono::milliseconds deletionUndoLifetime{6000};

    /**
     * `defaults` holds the appearance and task-display records; `delayedJob` defaults to a precise
     * single-shot timer (tests hand in their own clock).
     */
    TindrelStore(TindrelStorage storage, bool loadSavedProfile, std::shared_ptr<TypedDefaults> defaults,
                 DelayedJob delayedJob = {}, QObject *parent = nullptr);
    ~TindrelStore() override;

    [[nodiscard]] TindrelPhase phase() const { return m_phase; }
    [[nodiscard]] int phaseValue() const { return int(m_phase); }
    [[nodiscard]] bool isEnteringLearningSpace() const { return m_isEnteringLearningSpace; }
    /** The saved profile did not read at start: the name it was kept aside under (empty: not moved). */
    [[nodiscard]] const std::optional<QString> &setAsideProfile() const { return m_setAsideProfile; }
    void setEnteringLearningSpace(bool entering);
    [[nodiscard]] Curriculum curriculum() const { return m_curriculum; }
    [[nodiscard]] const QSet<QString> &selectedSubjects() const { return m_selectedSubjects; }
    [[nodiscard]] const QSet<QString> &selectedExtraLearning() const { return m_selectedExtraLearning; }
    [[nodiscard]] MainTab selectedTab() const { return m_selectedTab; }
    [[nodiscard]] int selectedTabValue() const { return int(m_selectedTab); }
    void setSelectedTab(MainTab tab);
    [[nodiscard]] const QString &userName() const { return m_userName; }
    [[nodiscard]] const TindrelAppearanceSettings &appearanceSettings() const { return m_appearance; }
    [[nodiscard]] const TindrelTaskDisplaySettings &taskDisplaySettings() const { return m_taskDisplay; }
    [[nodiscard]] const std::optional<DeletedTaskUndo> &pendingDeletionUndo() const { return m_pendingDeletionUndo; }
    [[nodiscard]] bool hasPendingDeletionUndo() const { return m_pendingDeletionUndo.has_value(); }

    /** Used by the import-recovery controls after they restored or cleared the learning data. */
    void setCurriculum(Curriculum curriculum);
    void setSelectedSubjects(const QSet<QString> &subjects);

    [[nodiscard]] QStringList customSubjectTitles() const;
    [[nodiscard]] QStringList selectedSubjectTitles() const;
    [[nodiscard]] QStringList customExtraLearningTitles() const;
    [[nodiscard]] QStringList selectedExtraLearningTitles() const;
    /** The profile as saved; its task counts are always 12 of 15. */
    [[nodiscard]] LearningProfile profile() const;

    Q_INVOKABLE void showFeatureIntro();
    Q_INVOKABLE void showNameEntry();
    Q_INVOKABLE void showCurriculumSelection();
    Q_INVOKABLE void showSubjectSelection();
    Q_INVOKABLE void updateUserName(const QString &name);
    void updateAppearance(const std::function<void(TindrelAppearanceSettings &)> &change);
    Q_INVOKABLE void resetAppearance();
    void updateTaskDisplay(const std::function<void(TindrelTaskDisplaySettings &)> &change);
    Q_INVOKABLE void resetTaskDisplay();
    void selectCurriculum(Curriculum curriculum);
    Q_INVOKABLE void toggleSubject(const QString &title);
    Q_INVOKABLE void addCustomSubject(const QString &text);
    /**
     * Adds the name of an imported school course as a subject that stays whatever the curriculum's
     * catalogue says, until the curriculum changes or the student deselects it.
     */
    void addSchoolSubject(const QString &name);
    /** The selected subjects that are names of school courses. */
    [[nodiscard]] const QSet<QString> &schoolSubjects() const { return m_schoolSubjects; }
    Q_INVOKABLE void toggleExtraLearning(const QString &entry);
    Q_INVOKABLE void addCustomExtraLearning(const QString &text);
    Q_INVOKABLE void createLearningSpace();
    /** Writes the profile whatever the phase. */
    Q_INVOKABLE void saveProfile();
    /** Offers the undo of a saved deletion for six seconds, replacing any earlier offer. */
    void stageDeletedTasks(const QString &json, qint64 count);
    Q_INVOKABLE void clearDeletionUndo();

Q_SIGNALS:
    void phaseChanged();
    void isEnteringLearningSpaceChanged();
    void curriculumChanged();
    void selectedSubjectsChanged();
    void selectedExtraLearningChanged();
    void selectedTabChanged();
    void userNameChanged();
    void appearanceSettingsChanged();
    void taskDisplaySettingsChanged();
    void pendingDeletionUndoChanged();

private:
    void setPhase(TindrelPhase phase);
    void setUserName(const QString &name);
    void setPendingDeletionUndo(const std::optional<DeletedTaskUndo> &undo);
    void persistIfNeeded();
    void apply(const LearningProfile &profile);
    [[nodiscard]] QSet<QString> normalized(const QSet<QString> &subjects) const;

    TindrelPhase m_phase = TindrelPhase::welcome;
    bool m_isEnteringLearningSpace = false;
    Curriculum m_curriculum = Curriculum::ib;
    QSet<QString> m_selectedSubjects;
    QSet<QString> m_schoolSubjects;
    QSet<QString> m_selectedExtraLearning;
    MainTab m_selectedTab = MainTab::home;
    QString m_userName;
    TindrelAppearanceSettings m_appearance;
    TindrelTaskDisplaySettings m_taskDisplay;
    std::optional<DeletedTaskUndo> m_pendingDeletionUndo;
    TindrelStorage m_storage;
    std::optional<QString> m_setAsideProfile;
    std::shared_ptr<TypedDefaults> m_defaults;
    DelayedJob m_delayedJob;
};
