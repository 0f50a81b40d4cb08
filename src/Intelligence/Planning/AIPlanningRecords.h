#pragma once

#include "Platform/Date.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <optional>

/** The identifier's text form, upper-case hexadecimal in the 8-4-4-4-12 grouping. */
[[nodiscard]] QString aiUuidText(const QUuid &id);
/** The identifiers' order as texts, which is the order of their sixteen bytes. */
[[nodiscard]] bool aiUuidBefore(const QUuid &a, const QUuid &b);

/** The read-only snapshot of one open task that every AI feature works from. */
struct AIPlanningTask
{
    QUuid id;
    QString title;
    QString subject;
    QString type;
    std::optional<Date> deadline;
    std::optional<Date> plannedDate; // a planned task is left out of automatic scheduling
    qint64 priority = 0;
    qint64 estimatedMinutes = 0;
    double progress = 0;
    std::optional<QString> notes;
    std::optional<QString> detail;
    std::optional<QString> remoteInstructions;
    std::optional<QString> examScope;

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<AIPlanningTask> fromJson(const QJsonObject &object);
    friend bool operator==(const AIPlanningTask &, const AIPlanningTask &) = default;
};

/** One timed study session for one task. */
struct AIStudySession
{
    QUuid id = QUuid::createUuid();
    QUuid taskID;
    Date start;
    qint64 minutes = 0;

    [[nodiscard]] Date end() const { return start.addingSeconds(double(minutes) * 60); }
    /** Start as seconds since 1 January 2001 UTC, the applied-session file's form. */
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<AIStudySession> fromJson(const QJsonObject &object);
    friend bool operator==(const AIStudySession &, const AIStudySession &) = default;
};

/** A free window the student offers for studying. */
struct AIAvailableInterval
{
    Date start;
    Date end;
};

/** The student's planning request as a model parsed it; also the JSON object the model returns. */
struct AIPlanningConstraint
{
    bool reduceTodayWorkload = false;
    std::optional<qint64> maximumDailyMinutes;
    QList<qint64> excludedWeekdays; // 1 = Sunday … 7 = Saturday
    QStringList unsupported;

    /** "maximumDailyMinutes" may be missing or null; the other three keys are required. */
    [[nodiscard]] static std::optional<AIPlanningConstraint> fromJson(const QJsonObject &object);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const AIPlanningConstraint &, const AIPlanningConstraint &) = default;
};

/** A proposed plan: the planner makes it, the preview shows it, the session store checks and keeps it. */
struct AIPlanProposal
{
    QList<AIPlanningTask> sourceTasks;
    QList<AIStudySession> sessions;
    QList<AIStudySession> fixedSessions;
    QList<AIAvailableInterval> availability;
    AIPlanningConstraint constraint;
    Date referenceDate;
    QList<QUuid> unscheduledTaskIDs;
    /** The stored sessions the plan was made against; the store refuses the plan when they changed. */
    QList<AIStudySession> priorAISessions;
    /** The end of the span the plan replaces; none is open-ended. */
    std::optional<Date> replacementEnd;

    /** Whether a stored session gives way to a plan for `taskIDs` made at `from`, replacing until `until`. */
    [[nodiscard]] static bool replaces(const AIStudySession &session, const QSet<QUuid> &taskIDs, Date from,
                                       std::optional<Date> until);
};
