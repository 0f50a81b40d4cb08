#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

class TindrelTopic;

/** Which study topics a task's academic planning offers and shows. */
namespace TaskAcademicPlanning {

/**
 * The topics, in their order, of exactly this subject (case-sensitive) or, when a course is
 * given, of that course; a topic without a course never matches by course.
 */
[[nodiscard]] QList<TindrelTopic *> availableTopics(const QList<TindrelTopic *> &topics, const QString &subject,
                                                    const std::optional<QUuid> &courseID);
/** The topics, in their order, that the task links; identifiers of deleted topics drop out. */
[[nodiscard]] QList<TindrelTopic *> linkedTopics(const QList<TindrelTopic *> &topics, const QList<QUuid> &topicIDs);
/** The most past papers that can count as done toward a goal. */
[[nodiscard]] qint64 completedLimit(qint64 pastPaperTarget);

inline constexpr qint64 pastPaperGoalLimit = 100;

} // namespace TaskAcademicPlanning
