#include "Tasks/Detail/TimelineEditorState.h"

#include "Models/ModelContext.h"
#include "Models/TindrelTask.h"
#include "Platform/Clock.h"
#include "Tasks/Services/TaskServices.h"
#include "Tasks/Detail/TaskDetailText.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"

#include <QtCore/QCoreApplication>

#include <algorithm>

TimelineEditorState::TimelineEditorState(QObject *parent) : TaskViewModel(parent) {}

void TimelineEditorState::taskReplaced()
{
    const TindrelTask *t = task();
    m_milestones = t ? t->timeline() : QList<AcademicMilestone>();
    m_saveError.clear();
    Q_EMIT editsChanged();
}

Date TimelineEditorState::now() const
{
    const TaskServices *s = services();
    return s && s->clock() ? s->clock()->now() : Date::now();
}

std::pair<Date, Date> TimelineEditorState::allowedRange() const
{
    const TindrelTask *t = task();
    if (!t)
        return {now(), now()};
    Date upper;
    if (t->deadline()) {
        upper = *t->deadline();
    } else {
        const TaskServices *s = services();
        upper = (s ? s->calendar() : Calendar()).adding(Calendar::Unit::Year, 10, now());
    }
    const Date created = t->createdDate();
    return {std::min(created, upper), std::max(created, upper)};
}

Date TimelineEditorState::clamped(Date date) const
{
    const auto [lower, upper] = allowedRange();
    return std::min(std::max(date, lower), upper);
}

QDateTime TimelineEditorState::allowedStart() const
{
    return allowedRange().first.toDateTime();
}

QDateTime TimelineEditorState::allowedEnd() const
{
    return allowedRange().second.toDateTime();
}

QVariantList TimelineEditorState::milestoneValues() const
{
    QVariantList result;
    for (const AcademicMilestone &m : m_milestones) {
        result.append(QVariantMap{
            {QStringLiteral("id"), m.id.toString(QUuid::WithoutBraces)},
            {QStringLiteral("title"), m.title},
            {QStringLiteral("completed"), m.isCompleted},
            {QStringLiteral("hasTargetDate"), m.targetDate.has_value()},
            {QStringLiteral("targetDate"), m.targetDate ? m.targetDate->toDateTime() : QDateTime()},
        });
    }
    return result;
}

bool TimelineEditorState::datesFollowTimelineOrder() const
{
    std::optional<Date> previous;
    for (const AcademicMilestone &m : m_milestones) {
        if (!m.targetDate)
            continue;
        if (previous && *m.targetDate < *previous)
            return false;
        previous = m.targetDate;
    }
    return true;
}

bool TimelineEditorState::canSave() const
{
    if (m_milestones.isEmpty() || !datesFollowTimelineOrder())
        return false;
    return std::all_of(m_milestones.cbegin(), m_milestones.cend(), [](const AcademicMilestone &m) {
        return !m.title.trimmed().isEmpty();
    });
}

QString TimelineEditorState::footerText() const
{
    return datesFollowTimelineOrder()
             ? TaskDetailText::text("Reorder milestones as needed. Completion stays synchronized with task progress.")
             : TaskDetailText::text("Milestone dates must follow the timeline order.");
}

void TimelineEditorState::edited()
{
    Q_EMIT editsChanged();
}

void TimelineEditorState::addMilestone()
{
    const TindrelTask *t = task();
    if (!t)
        return;
    std::optional<Date> base = m_milestones.isEmpty() ? std::nullopt : m_milestones.last().targetDate;
    if (!base)
        base = t->deadline();
    AcademicMilestone added;
    added.title = TaskDetailText::text("New Milestone");
    if (t->hasDeadline())
        added.targetDate = clamped(base.value_or(now()));
    m_milestones.append(added);
    edited();
}

void TimelineEditorState::deleteMilestone(int index)
{
    if (index < 0 || index >= m_milestones.size() || m_milestones.size() - 1 < 1)
        return;
    m_milestones.removeAt(index);
    edited();
}

void TimelineEditorState::moveMilestone(int from, int to)
{
    if (from < 0 || from >= m_milestones.size() || to < 0 || to >= m_milestones.size() || from == to)
        return;
    m_milestones.move(from, to);
    edited();
}

void TimelineEditorState::setTitle(int index, const QString &title)
{
    if (index < 0 || index >= m_milestones.size() || m_milestones[index].title == title)
        return;
    m_milestones[index].title = title;
    edited();
}

void TimelineEditorState::setHasTargetDate(int index, bool enabled)
{
    const TindrelTask *t = task();
    if (!t || index < 0 || index >= m_milestones.size() || m_milestones[index].targetDate.has_value() == enabled)
        return;
    m_milestones[index].targetDate = enabled ? std::optional<Date>(clamped(t->deadline().value_or(now()))) : std::nullopt;
    edited();
}

void TimelineEditorState::setTargetDate(int index, const QDateTime &date)
{
    if (index < 0 || index >= m_milestones.size() || !date.isValid())
        return;
    m_milestones[index].targetDate = clamped(Date::fromDateTime(date));
    edited();
}

bool TimelineEditorState::save()
{
    TindrelTask *t = task();
    TaskServices *s = services();
    if (!t || !s || !s->persistence() || !canSave())
        return false;
    const auto completed = std::count_if(m_milestones.cbegin(), m_milestones.cend(),
                                         [](const AcademicMilestone &m) { return m.isCompleted; });
    QList<AcademicMilestone> saved;
    for (qsizetype i = 0; i < m_milestones.size(); ++i) {
        AcademicMilestone m = m_milestones.at(i);
        m.title = m.title.trimmed();
        m.isCompleted = i < completed;
        saved.append(m);
    }
    t->replaceTimeline(saved);
    if (!s->persistence()->saveAndSynchronize(t, *context())) {
        m_saveError = TaskDetailText::text("The timeline could not be saved. Your changes are kept here; try again.");
        edited();
        return false;
    }
    m_milestones = saved;
    m_saveError.clear();
    edited();
    return true;
}

#include "moc_TimelineEditorState.cpp"
