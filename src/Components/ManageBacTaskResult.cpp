#include "Components/ManageBacTaskResult.h"

#include "Components/ComponentFormat.h"
#include "Models/ManageBacAssessment.h"

#include <QtCore/QCoreApplication>

#include <cmath>

namespace ManageBacResultRules {

bool isManageBacTask(const ManageBacResultFields &task)
{
    return task.externalSourceRawValue == QStringLiteral("manageBac");
}

bool hasResult(const std::optional<QString> &grade, std::optional<double> earned, std::optional<double> possible)
{
    return ManageBacAssessment::hasResult(grade, earned, possible);
}

std::optional<QString> assessmentSummary(const ManageBacResultFields &task, const QLocale &locale)
{
    const QString grade = task.remoteGradeText.value_or(QString()).trimmed();
    std::optional<QString> score;
    if (task.remoteScoreEarned && task.remoteScorePossible) {
        score = ComponentFormat::shortNumber(*task.remoteScoreEarned, locale) + QStringLiteral(" / ")
            + ComponentFormat::shortNumber(*task.remoteScorePossible, locale);
    }
    if (!grade.isEmpty() && score)
        return grade + QStringLiteral(" · ") + *score;
    if (!grade.isEmpty())
        return grade;
    return score;
}

bool isManageBacCompleted(const ManageBacResultFields &task)
{
    if (!task.externalSourceRawValue || !isManageBacTask(task))
        return false;
    if (task.remoteStatusRawValue == QStringLiteral("incomplete"))
        return false;
    if (task.remoteStatusRawValue == QStringLiteral("completed"))
        return true;
    return hasResult(task.remoteGradeText, task.remoteScoreEarned, task.remoteScorePossible);
}

} // namespace ManageBacResultRules

namespace {

std::optional<QString> optionalText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

std::optional<double> optionalNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

QVariant variant(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

QVariant variant(std::optional<double> value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

void ManageBacTaskResult::setFields(const ManageBacResultFields &fields)
{
    m_fields = fields;
    Q_EMIT changed();
}

void ManageBacTaskResult::setExternalSource(const QString &source)
{
    m_fields.externalSourceRawValue = source.isEmpty() ? std::nullopt : std::optional<QString>(source);
    Q_EMIT changed();
}

QVariant ManageBacTaskResult::remoteStatus() const { return variant(m_fields.remoteStatusRawValue); }
QVariant ManageBacTaskResult::remoteGrade() const { return variant(m_fields.remoteGradeText); }
QVariant ManageBacTaskResult::remoteScoreEarned() const { return variant(m_fields.remoteScoreEarned); }
QVariant ManageBacTaskResult::remoteScorePossible() const { return variant(m_fields.remoteScorePossible); }

void ManageBacTaskResult::setRemoteStatus(const QVariant &status)
{
    m_fields.remoteStatusRawValue = optionalText(status);
    Q_EMIT changed();
}

void ManageBacTaskResult::setRemoteGrade(const QVariant &grade)
{
    m_fields.remoteGradeText = optionalText(grade);
    Q_EMIT changed();
}

void ManageBacTaskResult::setRemoteScoreEarned(const QVariant &score)
{
    m_fields.remoteScoreEarned = optionalNumber(score);
    Q_EMIT changed();
}

void ManageBacTaskResult::setRemoteScorePossible(const QVariant &score)
{
    m_fields.remoteScorePossible = optionalNumber(score);
    Q_EMIT changed();
}

bool ManageBacTaskResult::isManageBacTask() const { return ManageBacResultRules::isManageBacTask(m_fields); }

bool ManageBacTaskResult::hasSummary() const
{
    return ManageBacResultRules::assessmentSummary(m_fields).has_value();
}

QString ManageBacTaskResult::summary() const
{
    return ManageBacResultRules::assessmentSummary(m_fields).value_or(QString());
}

QString ManageBacTaskResult::summaryAccessibleName() const
{
    return QCoreApplication::translate("ManageBacTaskResult", "ManageBac Result") + QStringLiteral(": ") + summary();
}

bool ManageBacTaskResult::isCompleted() const { return ManageBacResultRules::isManageBacCompleted(m_fields); }

QString ManageBacTaskResult::completionText() const
{
    return QStringLiteral("ManageBac · ") + QCoreApplication::translate("ManageBacTaskResult", "Completed");
}

bool ManageBacTaskResult::panelVisible() const
{
    return isManageBacTask() && (hasSummary() || isCompleted());
}

bool ManageBacTaskResult::panelShowsCompletion() const
{
    return m_fields.remoteStatusRawValue == QStringLiteral("completed");
}

bool ManageBacTaskResult::showsGradeBlock() const
{
    return m_fields.remoteGradeText && !m_fields.remoteGradeText->isEmpty();
}

QString ManageBacTaskResult::gradeText() const { return m_fields.remoteGradeText.value_or(QString()); }

bool ManageBacTaskResult::showsScoreBlock() const { return m_fields.remoteScoreEarned.has_value(); }

QString ManageBacTaskResult::earnedText() const
{
    return m_fields.remoteScoreEarned ? ComponentFormat::number(*m_fields.remoteScoreEarned) : QString();
}

bool ManageBacTaskResult::hasPossibleScore() const { return m_fields.remoteScorePossible.has_value(); }

QString ManageBacTaskResult::possibleText() const
{
    return m_fields.remoteScorePossible ? QStringLiteral("/ ") + ComponentFormat::number(*m_fields.remoteScorePossible)
                                        : QString();
}

#include "moc_ManageBacTaskResult.cpp"
