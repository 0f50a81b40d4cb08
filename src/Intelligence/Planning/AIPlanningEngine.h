#pragma once

#include "Intelligence/Planning/AIFailure.h"
#include "Intelligence/Planning/AIPlanningRecords.h"
#include "Platform/Result.h"

#include <memory>

class Calendar;
class CancellationToken;

/**
 * The rule-based study planner: no model decides a time. Tasks are served in priority order and
 * their remaining work is laid in sessions of at most 30 minutes from the start of each free window;
 * what cannot be placed is reported, never forced. Works only on its arguments, on any thread.
 */
namespace AIPlanningEngine {
inline constexpr qint64 maximumSessionMinutes = 30;

/** The work a task still needs: ceil((1 − progress) × max(estimate, 30)), not below 0. */
[[nodiscard]] qint64 neededMinutes(const AIPlanningTask &task);

/**
 * A proposal for `tasks` in `availability` around `fixedSessions`, validated against `tasks`.
 * invalidPlan for input outside the rules; the cancellation when `cancellation` is set before a
 * task or a placement step.
 */
[[nodiscard]] Result<AIPlanProposal, AIFailure> propose(const QList<AIPlanningTask> &tasks,
                                                        const QList<AIAvailableInterval> &availability,
                                                        const QList<AIStudySession> &fixedSessions,
                                                        const AIPlanningConstraint &constraint, Date referenceDate,
                                                        const Calendar &calendar,
                                                        const std::shared_ptr<CancellationToken> &cancellation = {});

/** stalePlan when the tasks changed since the plan was made; invalidPlan when it breaks a rule. */
[[nodiscard]] Result<void, AIFailure> validate(const AIPlanProposal &proposal, const QList<AIPlanningTask> &currentTasks,
                                               const Calendar &calendar);
} // namespace AIPlanningEngine
