#pragma once

#include "Intelligence/Planning/AIFailure.h"
#include "Intelligence/Planning/AIPlanningRecords.h"
#include "Platform/Result.h"

class Calendar;
class Clock;

/**
 * The study sessions the student accepted from a plan, in "study-sessions.json" of the AI state
 * folder. Applying a plan checks it against the tasks of that moment and against the stored
 * sessions it was made from (a compare-and-swap), then replaces the re-planned tasks' sessions in
 * the re-planned span. Lives on the main thread: a read, the comparison and the write of one apply
 * never interleave with another call.
 */
class AIPlanningStateStore
{
public:
    static constexpr qint64 fileLimit = 500000;
    static constexpr qsizetype sessionLimit = 500;

    AIPlanningStateStore(QString root, Clock *clock);
    /** The application's folder: "State" in the AI data root. */
    [[nodiscard]] static QString defaultRoot();

    /** The stored sessions in file order; none when there is no file yet. */
    [[nodiscard]] Result<QList<AIStudySession>, AIFailure> sessions() const;
    /**
     * Stores the plan. Sessions that ended before today, and, when `existingTaskIDs` is given,
     * sessions of tasks not in it, are dropped from what is kept, so old sessions never fill the
     * file for good; today's stay, ended or not, as the day's list shows them.
     */
    [[nodiscard]] Result<void, AIFailure> apply(const AIPlanProposal &proposal, const QList<AIPlanningTask> &currentTasks,
                                                const Calendar &calendar,
                                                const std::optional<QSet<QUuid>> &existingTaskIDs = std::nullopt);

private:
    QString m_root;
    Clock *m_clock;
};
