#pragma once

#include "Onboarding/OnboardingImportDecision.h"
#include "State/TindrelStore.h"
#include "Tasks/Services/TaskServices.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

#include <functional>

/**
 * The subject page: the store's curriculum and subject choice as the pickers show them, finishing
 * by hand, and the road through the school-site connection sheet with its curriculum suggestion.
 */
class SubjectSelectionState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TindrelStore *store READ store WRITE setStore NOTIFY storeChanged)
    /** Where the courses imported from the school site are read when the curriculum is switched. */
    Q_PROPERTY(TaskServices *services READ services WRITE setServices NOTIFY setupChanged)
    Q_PROPERTY(QString curriculum READ curriculum NOTIFY choiceChanged)
    Q_PROPERTY(QString curriculumTitle READ curriculumTitle NOTIFY choiceChanged)
    Q_PROPERTY(QString curriculumSymbol READ curriculumSymbol NOTIFY choiceChanged)
    Q_PROPERTY(QString curriculumBadge READ curriculumBadge NOTIFY choiceChanged)
    Q_PROPERTY(QColor tintLight READ tintLight NOTIFY choiceChanged)
    Q_PROPERTY(QColor tintDark READ tintDark NOTIFY choiceChanged)
    Q_PROPERTY(QStringList selectedSubjects READ selectedSubjects NOTIFY choiceChanged)
    Q_PROPERTY(QStringList customSubjects READ customSubjects NOTIFY choiceChanged)
    Q_PROPERTY(QStringList selectedExtraLearning READ selectedExtraLearning NOTIFY choiceChanged)
    Q_PROPERTY(QStringList customExtraLearning READ customExtraLearning NOTIFY choiceChanged)
    Q_PROPERTY(bool canFinish READ canFinish NOTIFY choiceChanged)
    Q_PROPERTY(bool isShowingConnectionSheet READ isShowingConnectionSheet NOTIFY flowChanged)
    Q_PROPERTY(bool isShowingCurriculumSuggestion READ isShowingCurriculumSuggestion NOTIFY flowChanged)
    Q_PROPERTY(QString switchCurriculumLabel READ switchCurriculumLabel NOTIFY flowChanged)

public:
    using QObject::QObject;
    using CoursesProvider = std::function<QList<OnboardingImportedCourse>()>;

    [[nodiscard]] TindrelStore *store() const { return m_store; }
    void setStore(TindrelStore *store);
    [[nodiscard]] TaskServices *services() const { return m_services; }
    void setServices(TaskServices *services);
    /** The live course list (all courses in display-name order) the curriculum switch reads; the services' courses unless set. */
    void setCoursesProvider(CoursesProvider provider) { m_courses = std::move(provider); }
    /** What the curriculum switch reads now. */
    [[nodiscard]] QList<OnboardingImportedCourse> courses() const;

    [[nodiscard]] QString curriculum() const;
    [[nodiscard]] QString curriculumTitle() const;
    [[nodiscard]] QString curriculumSymbol() const;
    [[nodiscard]] QString curriculumBadge() const;
    [[nodiscard]] QColor tintLight() const;
    [[nodiscard]] QColor tintDark() const;
    /** Sorted, so the chips keep their places. */
    [[nodiscard]] QStringList selectedSubjects() const;
    [[nodiscard]] QStringList customSubjects() const;
    [[nodiscard]] QStringList selectedExtraLearning() const;
    [[nodiscard]] QStringList customExtraLearning() const;
    [[nodiscard]] bool canFinish() const;
    [[nodiscard]] bool isShowingConnectionSheet() const { return m_showingSheet; }
    [[nodiscard]] bool isShowingCurriculumSuggestion() const { return m_suggested.has_value(); }
    /** "Switch Curriculum · IGCSE". */
    [[nodiscard]] QString switchCurriculumLabel() const;

    Q_INVOKABLE void toggleSubject(const QString &title);
    Q_INVOKABLE void addCustomSubject(const QString &title);
    Q_INVOKABLE void toggleExtraLearning(const QString &entry);
    Q_INVOKABLE void addCustomExtraLearning(const QString &entry);
    /** "Finish": enters the learning space while a subject is chosen. */
    Q_INVOKABLE void finish();
    /** "Import from ManageBac" opens the connection sheet; "Choose Manually" only clears that request. */
    Q_INVOKABLE void importFromManageBac();
    Q_INVOKABLE void chooseManually();
    /** The sheet's cancel (or its dismissal): the page stays as it is. */
    Q_INVOKABLE void cancelImport();
    /** The sheet's completion with the stored snapshot's raw detected curriculum and confidence. */
    Q_INVOKABLE void completeImport(const QString &detectedCurriculum, const QString &detectionConfidence);
    /** The suggestion's two answers; both enter the learning space. */
    Q_INVOKABLE void switchCurriculum();
    Q_INVOKABLE void keepCurriculum();

Q_SIGNALS:
    void storeChanged();
    void setupChanged();
    void choiceChanged();
    void flowChanged();

private:
    void applyImportedCurriculum(Curriculum curriculum);
    void createLearningSpace();

    QPointer<TindrelStore> m_store;
    QPointer<TaskServices> m_services;
    CoursesProvider m_courses;
    bool m_showingSheet = false;
    std::optional<Curriculum> m_suggested;
    QList<QMetaObject::Connection> m_connections;
};
