#include "Models/TindrelTaskOrdering.h"

#include <QtCore/QCollator>
#include <QtCore/QLocale>

namespace {

enum class Decision { left, right, undecided };

// Later than any real date: an unset deadline that is still switched on sorts after every dated one.
constexpr double distantFuture = 63113904000.0;

Decision compareBools(bool leftFirst, bool rightFirst)
{
    if (leftFirst == rightFirst)
        return Decision::undecided;
    return leftFirst ? Decision::left : Decision::right;
}

Decision comparePinned(const TindrelTaskSortKey &lhs, const TindrelTaskSortKey &rhs)
{
    return compareBools(lhs.isPinned, rhs.isPinned);
}

Decision compareCompletion(const TindrelTaskSortKey &lhs, const TindrelTaskSortKey &rhs)
{
    return compareBools(!lhs.isCompleted, !rhs.isCompleted);
}

Decision comparePriority(const TindrelTaskSortKey &lhs, const TindrelTaskSortKey &rhs)
{
    if (lhs.importance == rhs.importance)
        return Decision::undecided;
    return lhs.importance > rhs.importance ? Decision::left : Decision::right;
}

Decision compareDates(Date lhs, Date rhs)
{
    if (lhs == rhs)
        return Decision::undecided;
    return lhs < rhs ? Decision::left : Decision::right;
}

Decision compareDeadline(const TindrelTaskSortKey &lhs, const TindrelTaskSortKey &rhs)
{
    if (lhs.hasDeadline != rhs.hasDeadline)
        return lhs.hasDeadline ? Decision::left : Decision::right;
    if (!lhs.hasDeadline)
        return Decision::undecided;
    return compareDates(lhs.deadline.value_or(Date(distantFuture)), rhs.deadline.value_or(Date(distantFuture)));
}

Decision compareNewestFirst(const TindrelTaskSortKey &lhs, const TindrelTaskSortKey &rhs)
{
    return compareDates(rhs.createdDate, lhs.createdDate);
}

Decision compareOldestFirst(const TindrelTaskSortKey &lhs, const TindrelTaskSortKey &rhs)
{
    return compareDates(lhs.createdDate, rhs.createdDate);
}

Date planningDate(const TindrelTaskSortKey &key)
{
    if (key.deadline)
        return *key.deadline;
    if (key.plannedDate)
        return *key.plannedDate;
    return Date(distantFuture);
}

// Names in lists: locale-aware, case-insensitive, digit runs by value.
Decision compareTitles(const TindrelTaskSortKey &lhs, const TindrelTaskSortKey &rhs)
{
    thread_local QLocale collatorLocale;
    thread_local QCollator collator = [] {
        QCollator c(collatorLocale);
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(true);
        return c;
    }();
    if (QLocale() != collatorLocale) {
        collatorLocale = QLocale();
        collator = QCollator(collatorLocale);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(true);
    }
    const int order = collator.compare(lhs.title, rhs.title);
    if (order == 0)
        return Decision::undecided;
    return order < 0 ? Decision::left : Decision::right;
}

template <typename... Steps>
bool firstDecision(const TindrelTaskSortKey &lhs, const TindrelTaskSortKey &rhs, Steps... steps)
{
    Decision decision = Decision::undecided;
    ((decision == Decision::undecided ? (decision = steps(lhs, rhs), 0) : 0), ...);
    return decision == Decision::left;
}

} // namespace

namespace TindrelTaskOrdering {

bool areInListOrder(const TindrelTaskSortKey &lhs, const TindrelTaskSortKey &rhs, TindrelTaskSortOrder sortOrder)
{
    switch (sortOrder) {
    case TindrelTaskSortOrder::smart:
        return firstDecision(lhs, rhs, compareCompletion, comparePinned, comparePriority, compareDeadline,
                             compareNewestFirst);
    case TindrelTaskSortOrder::deadline:
        return firstDecision(lhs, rhs, compareCompletion, comparePinned, compareDeadline, compareNewestFirst);
    case TindrelTaskSortOrder::priority:
        return firstDecision(lhs, rhs, compareCompletion, comparePinned, comparePriority, compareNewestFirst);
    case TindrelTaskSortOrder::createdDate:
        return firstDecision(lhs, rhs, compareCompletion, comparePinned, compareNewestFirst);
    case TindrelTaskSortOrder::title:
        return firstDecision(lhs, rhs, compareCompletion, comparePinned, compareTitles, compareNewestFirst);
    }
    return false;
}

bool areInDashboardOrder(const TindrelTaskSortKey &lhs, const TindrelTaskSortKey &rhs)
{
    return firstDecision(lhs, rhs, comparePinned, comparePriority, compareDeadline, compareOldestFirst);
}

bool areInCalendarDayOrder(const TindrelTaskSortKey &lhs, const TindrelTaskSortKey &rhs)
{
    return firstDecision(lhs, rhs, compareCompletion, comparePriority, compareNewestFirst);
}

bool areInPlanningOrder(const TindrelTaskSortKey &lhs, const TindrelTaskSortKey &rhs)
{
    return firstDecision(lhs, rhs, comparePriority, [](const TindrelTaskSortKey &l, const TindrelTaskSortKey &r) {
        return compareDates(planningDate(l), planningDate(r));
    });
}

} // namespace TindrelTaskOrdering
