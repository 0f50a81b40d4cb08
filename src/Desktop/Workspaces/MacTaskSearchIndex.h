#pragma once

#include "Desktop/Workspaces/MacTaskFilter.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <vector>

class QStringMatcher;
class TindrelTask;

/**
 * What the task table's filters read of every task, side by side in the table's list order: the
 * title, subject and notes folded as the case-insensitive search compares them, in one buffer,
 * and each task's status and source. A keystroke reads this buffer front to back; reading the
 * three texts of every task where they live means several scattered reads a task, which at
 * 100,000 tasks no longer fit the caches and made a keystroke grow faster than the task count.
 *
 * The table keeps it in step with its ordered list (insert, remove, refresh at the same
 * positions); it is made at the first search and dropped whenever that list is made anew.
 */
class MacTaskSearchIndex
{
public:
    [[nodiscard]] bool isBuilt() const { return m_built; }
    void build(const QList<TindrelTask *> &ordered);
    void clear();

    void insert(qsizetype position, TindrelTask *task);
    void remove(qsizetype position);
    void removeTasks(const QSet<const TindrelTask *> &leaving);
    /** Reads the task at `position` again after a change of it. */
    void refresh(qsizetype position);

    /**
     * The tasks that pass `filter`, in the list order: of every task, or of `among`, which holds
     * tasks of the list in the list's order (the rows a shorter search found).
     */
    [[nodiscard]] QList<TindrelTask *> passing(const MacTaskFilter &filter, const QList<TindrelTask *> *among) const;

    /** `text` folded by code point as Qt's case-insensitive comparison folds it. */
    static void appendFolded(QString &out, QStringView text);

private:
    struct Entry
    {
        TindrelTask *task;
        qsizetype offset;
        qsizetype length;
        MacTaskStatus status;
        bool external;
    };

    [[nodiscard]] Entry entryFor(TindrelTask *task);
    [[nodiscard]] bool passes(const Entry &entry, const MacTaskFilter &filter, const QStringMatcher *search) const;
    void compactIfSparse();

    std::vector<Entry> m_entries;
    // The entries' texts, each task's three joined by a separator no search text holds.
    QString m_texts;
    // Characters of m_texts no entry points at any more (texts of changed or removed tasks).
    qsizetype m_unused = 0;
    bool m_built = false;
};
