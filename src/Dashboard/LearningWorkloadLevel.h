#pragma once

#include "Models/ModelColor.h"

#include <QtCore/QString>

/** The weighted workload of the coming seven days, in three levels. */
enum class LearningWorkloadLevel { low, moderate, high };

namespace LearningWorkloadLevels {
/** Below 180 low, from 180 below 480 moderate, 480 and above high. */
[[nodiscard]] LearningWorkloadLevel forScore(double score);
[[nodiscard]] QString title(LearningWorkloadLevel level);
[[nodiscard]] ModelColor tint(LearningWorkloadLevel level);
} // namespace LearningWorkloadLevels
