#include "Models/TindrelTaskSortOrder.h"

#include "Models/ModelText.h"

std::optional<TindrelTaskSortOrder> TindrelTaskSortOrder::fromRawValue(QStringView raw)
{
    for (TindrelTaskSortOrder order : allCases()) {
        if (order.rawValue() == raw)
            return order;
    }
    return std::nullopt;
}

QString TindrelTaskSortOrder::rawValue() const
{
    switch (m_value) {
    case smart: return QStringLiteral("smart");
    case deadline: return QStringLiteral("deadline");
    case priority: return QStringLiteral("priority");
    case createdDate: return QStringLiteral("createdDate");
    case title: return QStringLiteral("title");
    }
    return QStringLiteral("smart");
}

QString TindrelTaskSortOrder::localizedTitle() const
{
    switch (m_value) {
    case smart: return ModelText::text("Smart");
    case deadline: return ModelText::text("Deadline");
    case priority: return ModelText::text("Priority");
    case createdDate: return ModelText::text("Created");
    case title: return ModelText::text("Title");
    }
    return {};
}
