#pragma once

#include "Models/TindrelTaskSortOrder.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QStringMatcher;
class TindrelTask;

/** Where the task page's tasks come from; the raw values are the stored picker values. */
enum class MacTaskSource { all, personal, manageBac, subject };
/** The four buckets that partition the tasks. */
enum class MacTaskStatus { active, completed, archived, deleted };

[[nodiscard]] QString rawValue(MacTaskSource source);
[[nodiscard]] QString rawValue(MacTaskStatus status);
[[nodiscard]] MacTaskSource macTaskSource(const QString &rawValue);
[[nodiscard]] MacTaskStatus macTaskStatus(const QString &rawValue);

/** The filters of the task page; the table shows the tasks that pass all three. */
struct MacTaskFilter
{
    MacTaskSource source = MacTaskSource::all;
    MacTaskStatus status = MacTaskStatus::active;
    QString selectedSubject;
    QString searchText;

    /** Deleted wins over archived, archived over completed. */
    [[nodiscard]] static MacTaskStatus statusOf(const TindrelTask &task);
    [[nodiscard]] bool passes(const TindrelTask &task) const;
    /** As above with the search's matcher already built (null: no search), as a pass over many tasks has it. */
    [[nodiscard]] bool passes(const TindrelTask &task, const QStringMatcher *search) const;
    /** The search text without the white space around it; empty filters nothing. */
    [[nodiscard]] QString trimmedSearch() const { return searchText.trimmed(); }

    /** The passing tasks of `tasks`, in their order. */
    [[nodiscard]] QList<TindrelTask *> passing(const QList<TindrelTask *> &tasks) const;
    /** The passing tasks of `tasks` (query order) in the list order, ties kept in query order. */
    [[nodiscard]] QList<TindrelTask *> apply(const QList<TindrelTask *> &tasks, TindrelTaskSortOrder sortOrder) const;
    /** The non-empty subject texts of every task, once each, in code-point order. */
    [[nodiscard]] static QStringList subjects(const QList<TindrelTask *> &tasks);
};
