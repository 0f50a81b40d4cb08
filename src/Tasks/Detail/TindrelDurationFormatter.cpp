#include "Tasks/Detail/TindrelDurationFormatter.h"

#include "Tasks/Detail/TaskDetailText.h"

namespace TindrelDurationFormatter {

QString text(qint64 minutes)
{
    if (minutes < 1)
        return TaskDetailText::text("Not Set");
    if (minutes < 60)
        return TaskDetailText::format("minutes_format", {QVariant(minutes)});
    if (minutes % 60 == 0)
        return TaskDetailText::format("hours_format", {QVariant(minutes / 60)});
    return TaskDetailText::format("hours_minutes_format", {QVariant(minutes / 60), QVariant(minutes % 60)});
}

} // namespace TindrelDurationFormatter
