#include "Dashboard/DashboardResultsState.h"

#include "Components/GradeEntry.h"
#include "Components/RecordFields.h"
#include "Dashboard/DashboardResults.h"
#include "Dashboard/DashboardText.h"
#include "Dashboard/HomeDashboardState.h"
#include "Models/TindrelTask.h"
#include "Theme/TindrelFormat.h"

namespace {

template <typename T>
QVariant optionalValue(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace

DashboardResultsState::DashboardResultsState(QObject *parent) : QObject(parent)
{
    rebuild();
}

void DashboardResultsState::setDashboard(HomeDashboardState *dashboard)
{
    if (m_dashboard == dashboard)
        return;
    if (m_dashboard)
        disconnect(m_dashboard, nullptr, this, nullptr);
    m_dashboard = dashboard;
    if (m_dashboard)
        connect(m_dashboard, &HomeDashboardState::figuresChanged, this, &DashboardResultsState::rebuild);
    Q_EMIT dashboardChanged();
    rebuild();
}

void DashboardResultsState::setResultSubject(const QString &subject)
{
    if (m_resultSubject == subject)
        return;
    m_resultSubject = subject;
    // A newly chosen subject always starts collapsed.
    m_showsAllResults = false;
    rebuild();
}

void DashboardResultsState::setResultMode(const QString &mode)
{
    if (m_resultMode == mode || !modes().contains(mode))
        return;
    m_resultMode = mode;
    Q_EMIT changed();
}

void DashboardResultsState::setShowsAllResults(bool showsAll)
{
    if (m_showsAllResults == showsAll)
        return;
    m_showsAllResults = showsAll;
    rebuild();
}

QStringList DashboardResultsState::modes()
{
    return {GradeDisplayModes::rawValue(GradeDisplayMode::numbers), GradeDisplayModes::rawValue(GradeDisplayMode::bars)};
}

QString DashboardResultsState::openableTask(const QString &id) const
{
    for (const QVariant &row : m_rows)
        if (row.toMap().value(QStringLiteral("id")).toString() == id)
            return m_dashboard ? m_dashboard->openableTask(id) : QString();
    return {};
}

void DashboardResultsState::rebuild()
{
    const DashboardResults lists = DashboardResults::build(m_dashboard ? m_dashboard->tasks() : QList<TindrelTask *>());
    m_subjectOptions = {QVariantMap{{QStringLiteral("value"), QString()},
                                    {QStringLiteral("title"), DashboardText::text("All Subjects")}}};
    m_subjectIndex = m_resultSubject.isEmpty() ? 0 : -1;
    for (const QString &subject : lists.subjects) {
        if (subject == m_resultSubject)
            m_subjectIndex = int(m_subjectOptions.size());
        m_subjectOptions.append(QVariantMap{{QStringLiteral("value"), subject},
                                            {QStringLiteral("title"), TindrelFormat::subjectDisplayName(subject)}});
    }
    const QList<TindrelTask *> filtered = lists.filtered(m_resultSubject);
    m_isEmpty = filtered.isEmpty();
    m_showsToggle = DashboardResults::showsToggle(filtered);
    m_rows.clear();
    for (const TindrelTask *task : DashboardResults::visible(filtered, m_showsAllResults)) {
        const ManageBacResultFields fields = RecordFields::resultFields(*task);
        m_rows.append(QVariantMap{
            {QStringLiteral("id"), task->id().toString(QUuid::WithoutBraces)},
            {QStringLiteral("title"), task->title()},
            {QStringLiteral("subject"), TindrelFormat::subjectDisplayName(task->subject())},
            {QStringLiteral("rawSubject"), task->subject()},
            {QStringLiteral("externalSource"), fields.externalSourceRawValue.value_or(QString())},
            {QStringLiteral("remoteStatus"), optionalValue(fields.remoteStatusRawValue)},
            {QStringLiteral("remoteGrade"), optionalValue(fields.remoteGradeText)},
            {QStringLiteral("remoteScoreEarned"), optionalValue(fields.remoteScoreEarned)},
            {QStringLiteral("remoteScorePossible"), optionalValue(fields.remoteScorePossible)},
        });
    }
    m_entries.clear();
    for (const TindrelTask *task : filtered)
        if (const std::optional<GradeEntry> entry = RecordFields::gradeEntry(*task))
            m_entries.append(QVariant::fromValue(*entry));
    Q_EMIT changed();
}

#include "moc_DashboardResultsState.cpp"
