#pragma once

#include "Platform/Date.h"

#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QTimeZone>
#include <QtCore/QVariantMap>

class TindrelTask;

/** What the task details popover of the calendar views shows of a task, and its texts picked in code. */
namespace CalendarTaskDetails {

/** `chinese` exactly when the preferred locale's language is Chinese, otherwise `english`. */
[[nodiscard]] QString text(const QString &english, const QString &chinese);
/** Year, abbreviated month and day, then hour and minute `withTime`, in the locale's order and clock; no seconds or weekday. */
[[nodiscard]] QString dateText(Date date, bool withTime, const QLocale &locale, const QTimeZone &timeZone);

/**
 * The popover's sections of a task, each empty when it is not shown: deadlineText, plannedText,
 * description, examScope and notes (both as stored), isManageBac, instructions; and the picked
 * texts closeText, plannedCaption, examScopeTitle, notesTitle, openTitle.
 */
[[nodiscard]] QVariantMap content(const TindrelTask &task, const QLocale &locale, const QTimeZone &timeZone);

} // namespace CalendarTaskDetails
