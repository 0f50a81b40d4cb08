#pragma once

#include "Platform/Calendar.h"
#include "Platform/Date.h"

#include <QtCore/QList>
#include <QtCore/QString>

class TindrelTask;

/** The subtitle of a planning link: how many tasks the page stands for, and the earliest deadline among them. */
namespace PlanningDestinationSummary {
/** Today counts the tasks due or planned today (not the overdue ones); the week those on its days. */
[[nodiscard]] QString text(bool isToday, const QList<TindrelTask *> &tasks, Date now, const Calendar &calendar);
} // namespace PlanningDestinationSummary
