#pragma once

class Calendar;
class ModelContext;
class TindrelAssessment;
class TindrelTask;
class TindrelTopic;

/** Overwriting stored objects with the values of imported ones; the stored identifiers survive. */
namespace TaskImportValues {

/**
 * Every stored value but `id` and the instruction-check time from `imported`, and new copies (fresh
 * identifiers, sort orders 0, 1, 2 …) of its items and links. The old items and links are deleted
 * in `context` in the same unit of work, so none is left without its task. Calendar days are
 * derived in `calendar`.
 */
void applyImportedValues(TindrelTask &stored, const TindrelTask &imported, ModelContext &context,
                         const Calendar &calendar);
/** Subject, title, mastery (held to 0…1), notes, course and creation date. */
void applyImportedValues(TindrelTopic &stored, const TindrelTopic &imported);
/** Title, subject, scores (earned at least 0, maximum at least 0.01), date, type text, notes, course, creation date. */
void applyImportedValues(TindrelAssessment &stored, const TindrelAssessment &imported);

} // namespace TaskImportValues
