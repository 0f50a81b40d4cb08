#pragma once

#include "Models/TaskRecurrenceRule.h"
#include "Platform/Calendar.h"

#include <QtCore/QString>

/** How the forms' repeat rows describe a rule: its summary and when the series ends. */
namespace TaskRecurrenceSummary {

/** "Every Week · 4 Times", "Every Day · Until 22 Dec 2026"; the summary alone for a rule without end. */
[[nodiscard]] QString withEnd(const TaskRecurrenceRule &rule, const Calendar &calendar);

} // namespace TaskRecurrenceSummary
