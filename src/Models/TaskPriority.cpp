#include "Models/TaskPriority.h"

#include "Models/ModelText.h"

QString TaskPriority::title() const
{
    switch (m_value) {
    case low: return ModelText::text("Low");
    case medium: return ModelText::text("Medium");
    case high: return ModelText::text("High");
    }
    return {};
}

QString TaskPriority::symbol() const
{
    switch (m_value) {
    case low: return QStringLiteral("arrow.down");
    case medium: return QStringLiteral("minus");
    case high: return QStringLiteral("exclamationmark");
    }
    return {};
}

ModelColor TaskPriority::tint() const
{
    switch (m_value) {
    case low: return ModelColors::systemGray();
    case medium: return ModelColors::blue();
    case high: return ModelColors::systemRed();
    }
    return ModelColors::blue();
}
