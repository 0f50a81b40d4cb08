#pragma once

#include "Components/GradeEntry.h"
#include "Models/ModelContext.h"
#include "Platform/Clock.h"
#include "Profile/AssessmentEditorForm.h"
#include "Profile/TopicEditorForm.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

/**
 * The academic records of one course page: its topics with mastery, its grades (recorded
 * assessments and the school's results) with their average, and the two editor sheets.
 */
class AcademicPlanningSection : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AcademicPlanningState)
    Q_PROPERTY(ModelContext *context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(Clock *clock READ clock WRITE setClock NOTIFY clockChanged)
    Q_PROPERTY(QString subject READ subject WRITE setSubject NOTIFY queryChanged)
    /** The course's id as text; empty for none. */
    Q_PROPERTY(QString courseID READ courseIDText WRITE setCourseIDText NOTIFY queryChanged)
    Q_PROPERTY(QVariantList topics READ topics NOTIFY recordsChanged)
    /** Every grade entry, newest first, for the chart. */
    Q_PROPERTY(QVariantList gradeEntries READ gradeEntries NOTIFY recordsChanged)
    /** The 8 newest grade entries as rows of the list. */
    Q_PROPERTY(QVariantList gradeRows READ gradeRows NOTIFY recordsChanged)
    Q_PROPERTY(bool hasGrades READ hasGrades NOTIFY recordsChanged)
    Q_PROPERTY(QString gradeSubtitle READ gradeSubtitle NOTIFY recordsChanged)
    Q_PROPERTY(QString gradeMode READ gradeMode WRITE setGradeMode NOTIFY gradeModeChanged)
    Q_PROPERTY(TopicEditorForm *topicEditor READ topicEditor NOTIFY topicEditorChanged)
    Q_PROPERTY(AssessmentEditorForm *assessmentEditor READ assessmentEditor NOTIFY assessmentEditorChanged)
    /** A failed delete, shown until dismissed. */
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)

public:
    explicit AcademicPlanningSection(QObject *parent = nullptr);
    ~AcademicPlanningSection() override;

    [[nodiscard]] ModelContext *context() const { return m_context; }
    void setContext(ModelContext *context);
    [[nodiscard]] Clock *clock() const { return m_clock; }
    void setClock(Clock *clock);
    [[nodiscard]] QString subject() const { return m_subject; }
    void setSubject(const QString &subject);
    [[nodiscard]] QString courseIDText() const;
    void setCourseIDText(const QString &text);

    [[nodiscard]] QVariantList topics() const { return m_topics; }
    [[nodiscard]] QVariantList gradeEntries() const;
    [[nodiscard]] QVariantList gradeRows() const { return m_gradeRows; }
    [[nodiscard]] bool hasGrades() const { return !m_gradeEntries.isEmpty(); }
    [[nodiscard]] QString gradeSubtitle() const;
    [[nodiscard]] QString gradeMode() const { return m_gradeMode; }
    void setGradeMode(const QString &mode);
    [[nodiscard]] TopicEditorForm *topicEditor() const { return m_topicEditor; }
    [[nodiscard]] AssessmentEditorForm *assessmentEditor() const { return m_assessmentEditor; }
    [[nodiscard]] QString errorMessage() const { return m_errorMessage; }

    Q_INVOKABLE void addTopic();
    Q_INVOKABLE void editTopic(const QString &id);
    Q_INVOKABLE void deleteTopic(const QString &id);
    /** "Save" of the topic sheet: closes it once written, else shows why in the sheet. */
    Q_INVOKABLE void saveTopic();
    Q_INVOKABLE void closeTopicEditor();
    Q_INVOKABLE void addAssessment();
    Q_INVOKABLE void editAssessment(const QString &id);
    Q_INVOKABLE void deleteAssessment(const QString &id);
    Q_INVOKABLE void saveAssessment();
    Q_INVOKABLE void closeAssessmentEditor();
    Q_INVOKABLE void dismissError();
    /** Re-reads the records now (otherwise once per change of the store). */
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void contextChanged();
    void clockChanged();
    void queryChanged();
    void recordsChanged();
    void gradeModeChanged();
    void topicEditorChanged();
    void assessmentEditorChanged();
    void errorMessageChanged();

private:
    void scheduleRefresh();
    void setErrorMessage(const QString &message);
    [[nodiscard]] double nowSeconds() const;

    QPointer<ModelContext> m_context;
    QPointer<Clock> m_clock;
    QString m_subject;
    std::optional<QUuid> m_courseID;
    QVariantList m_topics;
    QList<GradeEntry> m_gradeEntries;
    QVariantList m_gradeRows;
    std::optional<double> m_average;
    QString m_gradeMode = QStringLiteral("numbers");
    QPointer<TopicEditorForm> m_topicEditor;
    QPointer<AssessmentEditorForm> m_assessmentEditor;
    QString m_errorMessage;
    bool m_refreshScheduled = false;
};
