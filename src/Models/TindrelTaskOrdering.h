#pragma once

#include "Models/TindrelTaskSortKey.h"
#include "Models/TindrelTaskSortOrder.h"

#include <QtCore/QList>

#include <algorithm>
#include <functional>
#include <utility>

class TindrelTask;

/** The task orders of the lists: each comparator answers whether the left task comes first. */
namespace TindrelTaskOrdering {

using Comparator = std::function<bool(const TindrelTaskSortKey &, const TindrelTaskSortKey &)>;

/** The task table, under the student's sort order. */
[[nodiscard]] bool areInListOrder(const TindrelTaskSortKey &lhs, const TindrelTaskSortKey &rhs,
                                  TindrelTaskSortOrder sortOrder);
/** The open tasks of the home dashboard. */
[[nodiscard]] bool areInDashboardOrder(const TindrelTaskSortKey &lhs, const TindrelTaskSortKey &rhs);
/** The tasks of one day of the calendar preview. */
[[nodiscard]] bool areInCalendarDayOrder(const TindrelTaskSortKey &lhs, const TindrelTaskSortKey &rhs);
/** The today and week planning views. */
[[nodiscard]] bool areInPlanningOrder(const TindrelTaskSortKey &lhs, const TindrelTaskSortKey &rhs);

[[nodiscard]] inline Comparator listOrder(TindrelTaskSortOrder sortOrder)
{
    return [sortOrder](const TindrelTaskSortKey &lhs, const TindrelTaskSortKey &rhs) {
        return areInListOrder(lhs, rhs, sortOrder);
    };
}

/**
 * Stable sort of any items by their keys, each key built exactly once per item; the comparator
 * sees the keys only.
 */
template <typename Item, typename KeyOf, typename Less>
[[nodiscard]] QList<Item> sortedByKeys(const QList<Item> &items, KeyOf keyOf, Less less)
{
    std::vector<std::pair<TindrelTaskSortKey, qsizetype>> keyed;
    keyed.reserve(size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i)
        keyed.emplace_back(keyOf(items[i]), i);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&less](const auto &a, const auto &b) { return less(a.first, b.first); });
    QList<Item> result;
    result.reserve(items.size());
    for (const auto &entry : keyed)
        result.append(items[entry.second]);
    return result;
}

} // namespace TindrelTaskOrdering

/** The tasks in the comparator's order, keys built once, ties kept in input order; the input is unchanged. */
[[nodiscard]] QList<TindrelTask *> tindrelSorted(const QList<TindrelTask *> &tasks,
                                                 const TindrelTaskOrdering::Comparator &less);
