#include "Desktop/Workspaces/MacTaskFilter.h"

#include "Models/TindrelTask.h"
#include "Models/TindrelTaskOrdering.h"

#include <QtCore/QSet>
#include <QtCore/QStringMatcher>

#include <algorithm>
#include <array>
#include <optional>

namespace {
template <typename E, size_t N>
E fromRaw(const QString &raw, const std::array<const char *, N> &names, E fallback)
{
    for (size_t i = 0; i < N; ++i)
        if (raw == QLatin1String(names[i]))
            return E(i);
    return fallback;
}
constexpr std::array<const char *, 4> sourceNames{"all", "personal", "manageBac", "subject"};
constexpr std::array<const char *, 4> statusNames{"active", "completed", "archived", "deleted"};
} // namespace

QString rawValue(MacTaskSource source) { return QString::fromLatin1(sourceNames[size_t(source)]); }
QString rawValue(MacTaskStatus status) { return QString::fromLatin1(statusNames[size_t(status)]); }
MacTaskSource macTaskSource(const QString &raw) { return fromRaw(raw, sourceNames, MacTaskSource::all); }
MacTaskStatus macTaskStatus(const QString &raw) { return fromRaw(raw, statusNames, MacTaskStatus::active); }

MacTaskStatus MacTaskFilter::statusOf(const TindrelTask &task)
{
    if (task.isDeleted())
        return MacTaskStatus::deleted;
    if (task.isArchived())
        return MacTaskStatus::archived;
    return task.isCompleted() ? MacTaskStatus::completed : MacTaskStatus::active;
}

bool MacTaskFilter::passes(const TindrelTask &task) const
{
    const QString needle = trimmedSearch();
    if (needle.isEmpty())
        return passes(task, nullptr);
    const QStringMatcher matcher(needle, Qt::CaseInsensitive);
    return passes(task, &matcher);
}

bool MacTaskFilter::passes(const TindrelTask &task, const QStringMatcher *search) const
{
    if (statusOf(task) != status)
        return false;
    switch (source) {
    case MacTaskSource::all:
        break;
    case MacTaskSource::personal:
        if (task.externalSource())
            return false;
        break;
    case MacTaskSource::manageBac:
        if (!task.externalSource())
            return false;
        break;
    case MacTaskSource::subject:
        if (!selectedSubject.isEmpty() && task.subject() != selectedSubject)
            return false;
        break;
    }
    if (!search)
        return true;
    return search->indexIn(task.title()) >= 0 || search->indexIn(task.subject()) >= 0
        || search->indexIn(task.notes()) >= 0;
}

QList<TindrelTask *> MacTaskFilter::passing(const QList<TindrelTask *> &tasks) const
{
    // One matcher for the whole pass: its skip table is built once, not once per text searched.
    const QString needle = trimmedSearch();
    const std::optional<QStringMatcher> matcher =
        needle.isEmpty() ? std::nullopt : std::optional<QStringMatcher>(std::in_place, needle, Qt::CaseInsensitive);
    QList<TindrelTask *> result;
    result.reserve(tasks.size());
    for (TindrelTask *task : tasks)
        if (passes(*task, matcher ? &*matcher : nullptr))
            result.append(task);
    return result;
}

QList<TindrelTask *> MacTaskFilter::apply(const QList<TindrelTask *> &tasks, TindrelTaskSortOrder sortOrder) const
{
    return tindrelSorted(passing(tasks), TindrelTaskOrdering::listOrder(sortOrder));
}

QStringList MacTaskFilter::subjects(const QList<TindrelTask *> &tasks)
{
    // Once each before sorting: a student has thousands of tasks but a few dozen subjects.
    QSet<QString> seen;
    for (const TindrelTask *task : tasks)
        if (!task->subject().isEmpty())
            seen.insert(task->subject());
    QStringList result(seen.cbegin(), seen.cend());
    std::sort(result.begin(), result.end(), [](const QString &a, const QString &b) { return a.compare(b) < 0; });
    return result;
}
