#pragma once

#include "Models/TaskPriority.h"
#include "Models/TaskType.h"
#include "Platform/Date.h"

#include <QtCore/QString>

#include <optional>

/** What one typed line of task text was read as; parts not found are absent. */
struct TaskRecognitionResult
{
    /** The line without the recognised words; the trimmed line itself when nothing else would remain. */
    QString title;
    /** One of the offered subject names exactly as offered, never the alias found in the text. */
    std::optional<QString> subject;
    /** Always one of the offered types; never custom. */
    std::optional<TaskType> type;
    /** The start of the recognised day in the calendar's time zone. */
    std::optional<Date> deadline;
    /** Only low or high. */
    std::optional<TaskPriority> priority;

    /** Any of subject, type, deadline and priority; the title alone never counts. */
    [[nodiscard]] bool hasRecognizedMetadata() const { return subject || type || deadline || priority; }

    friend bool operator==(const TaskRecognitionResult &a, const TaskRecognitionResult &b)
    {
        const auto value = [](const std::optional<TaskType> &t) { return t ? std::optional<int>(int(*t)) : std::nullopt; };
        const auto rank = [](const std::optional<TaskPriority> &p) { return p ? std::optional<qint64>(p->rawValue()) : std::nullopt; };
        return a.title == b.title && a.subject == b.subject && value(a.type) == value(b.type) && a.deadline == b.deadline
            && rank(a.priority) == rank(b.priority);
    }
};
