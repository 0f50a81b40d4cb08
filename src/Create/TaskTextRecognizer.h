#pragma once

#include "Create/TaskRecognitionResult.h"
#include "Platform/Calendar.h"

#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QStringList>

/**
 * Reads subject, task type, date and priority out of one line of task text by fixed English,
 * Chinese and Japanese word tables, and returns the rest of the line as the title.
 *
 * A pure function of its arguments, safe on any thread. The table expressions are compiled once
 * per thread, the subject expressions once per subject list and locale, so recognising at every
 * keystroke stays cheap.
 */
namespace TaskTextRecognizer {

/**
 * `subjects` are the names that may be recognised, in the caller's order; `calendar` does every
 * day calculation (its time zone gives the start of the recognised day); `locale` only folds the
 * subject names when their aliases are looked up.
 */
[[nodiscard]] TaskRecognitionResult recognize(const QString &line, const QStringList &subjects,
                                              const QList<TaskType> &availableTypes, Date now,
                                              const Calendar &calendar, const QLocale &locale);

/** The aliases that stand for a subject name, longest first (the name itself among them). */
[[nodiscard]] QStringList subjectAliases(const QString &subject, const QLocale &locale);

/** The priority words in the order they are tried: longest first, low before high at equal length. */
[[nodiscard]] QStringList priorityWordOrder();

} // namespace TaskTextRecognizer
