#pragma once

#include "Platform/Calendar.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class TindrelTask;

/** How an imported task is recognised as one already stored: its ordered identity keys. */
namespace TaskImportIdentity {

/** Trimmed, folded ignoring case, diacritics and character width, then lower-cased. */
[[nodiscard]] QString normalizedImportText(const QString &text);
/** Normalised title | normalised subject | type | deadline minute since 1970 or "none" | creation minute. */
[[nodiscard]] QString importFingerprint(const TindrelTask &task);
/** The stored deadline day key, else the day of the occurrence date or deadline in `calendar`. */
[[nodiscard]] std::optional<QString> occurrenceDayIdentifier(const TindrelTask &task, const Calendar &calendar);
/** "external:…" when the task has a source and an identifier, "id:…", "task:…", and "recurring|…" for an occurrence. */
[[nodiscard]] QStringList importIdentityKeys(const TindrelTask &task, const Calendar &calendar);

} // namespace TaskImportIdentity

/** Tasks by identity key; a later insertion takes over a shared key. Holds references, owns nothing. */
class TaskImportIndex
{
public:
    /** Occurrence days are read in `calendar`. */
    explicit TaskImportIndex(Calendar calendar, const QList<TindrelTask *> &tasks = {});

    /** Files the task under each of its current keys. */
    void insert(TindrelTask *task);
    /** The task filed under the first of the given task's keys that the index holds. */
    [[nodiscard]] TindrelTask *duplicate(const TindrelTask &task) const;

    [[nodiscard]] const QHash<QString, TindrelTask *> &tasksByIdentity() const { return m_tasksByIdentity; }

private:
    Calendar m_calendar;
    QHash<QString, TindrelTask *> m_tasksByIdentity;
};
