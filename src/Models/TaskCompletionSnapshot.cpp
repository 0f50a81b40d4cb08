#include "Models/TaskCompletionSnapshot.h"

#include "Models/ModelText.h"

#include <algorithm>

double TaskCompletionSnapshot::value() const
{
    if (total < 1)
        return 0.0;
    return std::clamp(double(completed) / double(total), 0.0, 1.0);
}

QString TaskCompletionSnapshot::valueText() const
{
    return ModelText::format("task_completion_count_format", {completed, total});
}
