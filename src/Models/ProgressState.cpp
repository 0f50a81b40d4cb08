#include "Models/ProgressState.h"

#include "Models/ModelText.h"
#include "Models/TaskType.h"

std::optional<double> ProgressState::percentageValue() const
{
    if (m_kind == ProgressKind::percentage)
        return m_fraction;
    return std::nullopt;
}

std::optional<QString> ProgressState::stageValue() const
{
    if (m_kind == ProgressKind::stage)
        return m_stageName;
    return std::nullopt;
}

QString ProgressState::label() const
{
    return m_kind == ProgressKind::stage ? ModelText::text("Stage") : ModelText::text("Progress");
}

QString ProgressState::valueText() const
{
    if (m_kind == ProgressKind::stage)
        return TaskType::localizedStageName(m_stageName);
    return ModelText::percent(m_fraction);
}
