#pragma once

#include <QtCore/QList>

class TindrelTask;

/** The tray panel's task order: open tasks only, most important and soonest due first. */
namespace MacMenuBarRanking {

/** Not completed, not deleted, not archived; nothing else filters. */
[[nodiscard]] bool isOpen(const TindrelTask &task);
/**
 * Higher priority first; then the earlier deadline (a task without one, or whose deadline is
 * switched off, after every dated one); then the newer task; then the smaller identifier text.
 */
[[nodiscard]] bool rankedBefore(const TindrelTask &a, const TindrelTask &b);
/** The open tasks in display order, all of them. */
[[nodiscard]] QList<TindrelTask *> rankedOpenTasks(const QList<TindrelTask *> &tasks);

} // namespace MacMenuBarRanking
