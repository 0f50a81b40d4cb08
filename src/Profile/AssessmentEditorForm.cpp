#include "Profile/AssessmentEditorForm.h"

#include <QtCore/QLocale>
#include <QtCore/QVariantMap>

#include <cmath>

AssessmentEditorForm::AssessmentEditorForm(AssessmentEditorState state, QObject *parent)
    : QObject(parent), m_state(std::move(state))
{
}

void AssessmentEditorForm::setTitle(const QString &title)
{
    if (m_state.title == title)
        return;
    m_state.title = title;
    Q_EMIT changed();
}

void AssessmentEditorForm::setType(const QString &rawValue)
{
    for (const AssessmentType type : AssessmentType::allCases())
        if (type.rawValue() == rawValue && rawValue != m_state.type.rawValue()) {
            m_state.type = type;
            Q_EMIT changed();
        }
}

QVariantList AssessmentEditorForm::typeOptions() const
{
    QVariantList options;
    for (const AssessmentType type : AssessmentType::allCases())
        options.append(QVariantMap{{QStringLiteral("value"), type.rawValue()}, {QStringLiteral("title"), type.title()}});
    return options;
}

void AssessmentEditorForm::setDate(const QDateTime &date)
{
    if (!date.isValid())
        return;
    const Date value = Date::fromDateTime(date);
    if (value == m_state.date)
        return;
    m_state.date = value;
    Q_EMIT changed();
}

QString AssessmentEditorForm::dateText() const
{
    return QLocale().toString(date().toLocalTime().date(), QLocale::ShortFormat);
}

void AssessmentEditorForm::enterDate(const QString &text)
{
    const QLocale locale;
    QDate day = locale.toDate(text.trimmed(), QLocale::ShortFormat);
    // A two-digit year ("3/9/26") reads as the 1900s; a school result belongs to this century.
    if (day.isValid() && day.year() < 1970)
        day = day.addYears(100);
    if (!day.isValid())
        return;
    const QDateTime current = date().toLocalTime();
    setDate(QDateTime(day, current.time()));
}

QString AssessmentEditorForm::earnedText() const
{
    return QLocale().toString(m_state.earnedScore, 'g', QLocale::FloatingPointShortest);
}

QString AssessmentEditorForm::maximumText() const
{
    return QLocale().toString(m_state.maximumScore, 'g', QLocale::FloatingPointShortest);
}

void AssessmentEditorForm::setNotes(const QString &notes)
{
    if (m_state.notes == notes)
        return;
    m_state.notes = notes;
    Q_EMIT changed();
}

QString AssessmentEditorForm::navigationTitle() const
{
    return m_state.assessment ? tr("Edit Assessment") : tr("Add Assessment");
}

void AssessmentEditorForm::setErrorMessage(const QString &message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = message;
    Q_EMIT errorMessageChanged();
}

bool AssessmentEditorForm::enterScore(const QString &text, double &score)
{
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value) || value == score)
        return false;
    score = value;
    return true;
}

void AssessmentEditorForm::enterEarnedScore(const QString &text)
{
    if (enterScore(text, m_state.earnedScore))
        Q_EMIT changed();
}

void AssessmentEditorForm::enterMaximumScore(const QString &text)
{
    if (enterScore(text, m_state.maximumScore))
        Q_EMIT changed();
}

#include "moc_AssessmentEditorForm.cpp"
