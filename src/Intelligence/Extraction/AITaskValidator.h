#pragma once

#include "Intelligence/Extraction/AITaskExtraction.h"
#include "Intelligence/Planning/AIFailure.h"
#include "Platform/Result.h"

#include <QtCore/QLocale>
#include <QtCore/QSet>

class Calendar;

/**
 * Turns a model's task drafts into proposals the student reviews. Hard limits refuse the whole
 * answer; softer doubts become warnings that force a review. A deadline is read only from the
 * notice's own wording; the model's date only raises warnings.
 */
namespace AITaskValidator {
/** The ten task types, compared exactly. */
[[nodiscard]] const QSet<QString> &allowedTypes();

/**
 * One proposal per draft, in order, or invalidDraft for the whole answer. `existingTitles` holds the
 * lower-cased titles of existing tasks. `locale` decides the language of the type warning (the
 * interface's preferred locale by default).
 */
[[nodiscard]] Result<QList<AIValidatedTask>, AIFailure> validate(const AITaskExtraction &extraction, const QString &source,
                                                                 Date referenceDate, const Calendar &calendar,
                                                                 const QSet<QString> &existingTitles,
                                                                 const QStringList &subjects,
                                                                 const std::optional<QLocale> &locale = std::nullopt);
/** The model's deadlineISO: an internet date-time, or a strict "yyyy-MM-dd" read as 23:59 of that day. */
[[nodiscard]] std::optional<Date> parseDate(const QString &text, const Calendar &calendar);
[[nodiscard]] std::optional<Date> resolveSourceDate(const std::optional<QString> &evidence, Date reference,
                                                    const Calendar &calendar);
[[nodiscard]] QString groundedImportance(const std::optional<QString> &word, const QString &source);
} // namespace AITaskValidator
