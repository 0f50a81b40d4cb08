#pragma once

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

/**
 * What the task screens know of the student's school connection: the site the task pages are read
 * from and which connection that is. The composition root fills it from the stored connection
 * record, which lives with the school sync above the task floors.
 */
struct TaskSchoolConnection
{
    QString schoolHost;
    /** New for every interactive connection; absent for one stored before connections had one. */
    std::optional<QUuid> connectionID;

    /** Same school host (exact text) and the same connection identity (both absent counts as the same). */
    [[nodiscard]] bool belongsToSameConnection(const std::optional<TaskSchoolConnection> &other) const
    {
        if (!other || other->schoolHost != schoolHost)
            return false;
        return connectionID == other->connectionID;
    }

    friend bool operator==(const TaskSchoolConnection &, const TaskSchoolConnection &) = default;
};
