#include "Dashboard/DashboardResults.h"

#include "Models/TindrelTask.h"
#include "Platform/CodePointOrder.h"

#include <QtCore/QSet>

#include <algorithm>

Date DashboardResults::resultDate(const TindrelTask &task)
{
    return task.deadline().value_or(task.createdDate());
}

DashboardResults DashboardResults::build(const QList<TindrelTask *> &tasks)
{
    DashboardResults lists;
    QList<std::pair<Date, TindrelTask *>> dated;
    for (TindrelTask *task : tasks) {
        if (task->isDeleted() || task->isArchived() || !task->isManageBacTask() || !task->manageBacAssessmentSummary())
            continue;
        dated.append({resultDate(*task), task});
    }
    std::stable_sort(dated.begin(), dated.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QSet<QString> seen;
    QStringList subjects;
    for (const auto &[date, task] : std::as_const(dated)) {
        lists.results.append(task);
        if (!seen.contains(task->subject())) {
            seen.insert(task->subject());
            subjects.append(task->subject());
        }
    }
    lists.subjects = CodePointOrder::sorted(subjects);
    return lists;
}

QList<TindrelTask *> DashboardResults::filtered(const QString &subject) const
{
    if (subject.isEmpty())
        return results;
    QList<TindrelTask *> chosen;
    for (TindrelTask *task : results)
        if (task->subject() == subject)
            chosen.append(task);
    return chosen;
}

QList<TindrelTask *> DashboardResults::visible(const QList<TindrelTask *> &filtered, bool showsAll)
{
    return showsAll ? filtered : filtered.first(std::min(filtered.size(), collapsedRowCount));
}
