#pragma once

#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

/** The school fields of a task that its result views read. */
struct ManageBacResultFields
{
    std::optional<QString> externalSourceRawValue;
    std::optional<QString> remoteStatusRawValue;
    std::optional<QString> remoteGradeText;
    std::optional<double> remoteScoreEarned;
    std::optional<double> remoteScorePossible;
};

/**
 * The school-result rules of a stored task. Seam: the stored task carries the same rules
 * (`isManageBacTask`, `manageBacAssessmentSummary`, `isManageBacCompleted`) once it is part of
 * the build, and these then forward to it.
 */
namespace ManageBacResultRules {

[[nodiscard]] bool isManageBacTask(const ManageBacResultFields &task);
/** A real grade (trimmed, none of the no-result words), or finite points with earned ≥ 0 and possible > 0. */
[[nodiscard]] bool hasResult(const std::optional<QString> &grade, std::optional<double> earned,
                             std::optional<double> possible);
/** "A · 18 / 20", "A", "18 / 20" or nothing; numbers with 0 to 2 fraction digits. */
[[nodiscard]] std::optional<QString> assessmentSummary(const ManageBacResultFields &task,
                                                      const QLocale &locale = QLocale());
[[nodiscard]] bool isManageBacCompleted(const ManageBacResultFields &task);

} // namespace ManageBacResultRules

/**
 * What the compact result label and the result panel of a task show. The shell sets the task's
 * school fields (an absent value is `undefined` or null); both views hide themselves for a task
 * that did not come from the school site.
 */
class ManageBacTaskResult : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString externalSource READ externalSource WRITE setExternalSource NOTIFY changed)
    Q_PROPERTY(QVariant remoteStatus READ remoteStatus WRITE setRemoteStatus NOTIFY changed)
    Q_PROPERTY(QVariant remoteGrade READ remoteGrade WRITE setRemoteGrade NOTIFY changed)
    Q_PROPERTY(QVariant remoteScoreEarned READ remoteScoreEarned WRITE setRemoteScoreEarned NOTIFY changed)
    Q_PROPERTY(QVariant remoteScorePossible READ remoteScorePossible WRITE setRemoteScorePossible NOTIFY changed)
    Q_PROPERTY(bool isManageBacTask READ isManageBacTask NOTIFY changed)
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(QString summaryAccessibleName READ summaryAccessibleName NOTIFY changed)
    Q_PROPERTY(bool isCompleted READ isCompleted NOTIFY changed)
    Q_PROPERTY(QString completionText READ completionText NOTIFY changed)
    Q_PROPERTY(bool panelVisible READ panelVisible NOTIFY changed)
    Q_PROPERTY(bool panelShowsCompletion READ panelShowsCompletion NOTIFY changed)
    Q_PROPERTY(bool showsGradeBlock READ showsGradeBlock NOTIFY changed)
    Q_PROPERTY(QString gradeText READ gradeText NOTIFY changed)
    Q_PROPERTY(bool showsScoreBlock READ showsScoreBlock NOTIFY changed)
    Q_PROPERTY(QString earnedText READ earnedText NOTIFY changed)
    Q_PROPERTY(bool hasPossibleScore READ hasPossibleScore NOTIFY changed)
    Q_PROPERTY(QString possibleText READ possibleText NOTIFY changed)

public:
    using QObject::QObject;

    [[nodiscard]] const ManageBacResultFields &fields() const { return m_fields; }
    void setFields(const ManageBacResultFields &fields);

    [[nodiscard]] QString externalSource() const { return m_fields.externalSourceRawValue.value_or(QString()); }
    void setExternalSource(const QString &source);
    [[nodiscard]] QVariant remoteStatus() const;
    void setRemoteStatus(const QVariant &status);
    [[nodiscard]] QVariant remoteGrade() const;
    void setRemoteGrade(const QVariant &grade);
    [[nodiscard]] QVariant remoteScoreEarned() const;
    void setRemoteScoreEarned(const QVariant &score);
    [[nodiscard]] QVariant remoteScorePossible() const;
    void setRemoteScorePossible(const QVariant &score);

    [[nodiscard]] bool isManageBacTask() const;
    [[nodiscard]] bool hasSummary() const;
    [[nodiscard]] QString summary() const;
    [[nodiscard]] QString summaryAccessibleName() const;
    [[nodiscard]] bool isCompleted() const;
    [[nodiscard]] QString completionText() const;
    /** The panel shows for a school task with a summary or a completion. */
    [[nodiscard]] bool panelVisible() const;
    /** The panel's completion line follows the stored status alone ("completed", exactly). */
    [[nodiscard]] bool panelShowsCompletion() const;
    /** The grade as stored, untrimmed, when not empty. */
    [[nodiscard]] bool showsGradeBlock() const;
    [[nodiscard]] QString gradeText() const;
    [[nodiscard]] bool showsScoreBlock() const;
    [[nodiscard]] QString earnedText() const;
    [[nodiscard]] bool hasPossibleScore() const;
    [[nodiscard]] QString possibleText() const;

Q_SIGNALS:
    void changed();

private:
    ManageBacResultFields m_fields;
};
