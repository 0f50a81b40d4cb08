#pragma once

#include "Platform/Calendar.h"
#include "Platform/Date.h"

#include <QtCore/QString>

class TindrelTask;

/** The focus card's one sentence of advice, from the deadline's calendar day and the progress kind. */
namespace DashboardFocusAdvice {
/** Days are counted between the starts of the two calendar days, so the time of day plays no part. */
[[nodiscard]] QString text(const TindrelTask &task, Date now, const Calendar &calendar);
} // namespace DashboardFocusAdvice
