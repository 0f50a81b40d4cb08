#include "Models/ProgressKind.h"

#include "Models/ModelText.h"

std::optional<ProgressKind> ProgressKind::fromRawValue(QStringView raw)
{
    if (raw == u"percentage")
        return percentage;
    if (raw == u"stage")
        return stage;
    return std::nullopt;
}

QString ProgressKind::rawValue() const
{
    return m_value == stage ? QStringLiteral("stage") : QStringLiteral("percentage");
}

QString ProgressKind::title() const
{
    return m_value == stage ? ModelText::text("Stage") : ModelText::text("Percentage");
}
