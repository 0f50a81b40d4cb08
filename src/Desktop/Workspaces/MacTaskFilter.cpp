#include "Desktop/Workspaces/MacTaskFilter.h"

#include "Models/TindrelTask.h"
#include "Models/TindrelTaskOrdering.h"

#include <algorithm>
#include <array>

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
    const QString needle = trimmedSearch();
    if (needle.isEmpty())
        return true;
    return task.title().contains(needle, Qt::CaseInsensitive) || task.subject().contains(needle, Qt::CaseInsensitive)
        || task.notes().contains(needle, Qt::CaseInsensitive);
}

QList<TindrelTask *> MacTaskFilter::apply(const QList<TindrelTask *> &tasks, TindrelTaskSortOrder sortOrder) const
{
    QList<TindrelTask *> passing;
    passing.reserve(tasks.size());
    for (TindrelTask *task : tasks)
        if (passes(*task))
            passing.append(task);
    return tindrelSorted(passing, TindrelTaskOrdering::listOrder(sortOrder));
}

QStringList MacTaskFilter::subjects(const QList<TindrelTask *> &tasks)
{
    QStringList result;
    for (const TindrelTask *task : tasks)
        if (!task->subject().isEmpty())
            result.append(task->subject());
    std::sort(result.begin(), result.end(), [](const QString &a, const QString &b) { return a.compare(b) < 0; });
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}
