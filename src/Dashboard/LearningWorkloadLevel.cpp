#include "Dashboard/LearningWorkloadLevel.h"

#include "Dashboard/DashboardText.h"

LearningWorkloadLevel LearningWorkloadLevels::forScore(double score)
{
    if (score >= 480)
        return LearningWorkloadLevel::high;
    if (score >= 180)
        return LearningWorkloadLevel::moderate;
    return LearningWorkloadLevel::low;
}

QString LearningWorkloadLevels::title(LearningWorkloadLevel level)
{
    switch (level) {
    case LearningWorkloadLevel::low: return DashboardText::text("Low");
    case LearningWorkloadLevel::moderate: return DashboardText::text("Moderate");
    case LearningWorkloadLevel::high: return DashboardText::text("High");
    }
    return {};
}

ModelColor LearningWorkloadLevels::tint(LearningWorkloadLevel level)
{
    switch (level) {
    case LearningWorkloadLevel::low: return ModelColors::green();
    case LearningWorkloadLevel::moderate: return ModelColors::amber();
    case LearningWorkloadLevel::high: return ModelColors::systemRed();
    }
    return ModelColors::green();
}
