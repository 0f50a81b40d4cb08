#include "Onboarding/Entrance/EntranceLandingID.h"

#include <cmath>

namespace EntranceLandingIDs {

QString name(EntranceLandingID id)
{
    switch (id) {
    case EntranceLandingID::today: return QStringLiteral("today");
    case EntranceLandingID::week: return QStringLiteral("week");
    case EntranceLandingID::focus: return QStringLiteral("focus");
    case EntranceLandingID::upcoming: return QStringLiteral("upcoming");
    case EntranceLandingID::calendar: return QStringLiteral("calendar");
    }
    return {};
}

std::optional<EntranceLandingID> fromName(const QString &text)
{
    for (EntranceLandingID id : allCases()) {
        if (name(id) == text)
            return id;
    }
    return std::nullopt;
}

EntranceLandingID forStrip(int index)
{
    switch (index) {
    case 0: return EntranceLandingID::today;
    case 1: return EntranceLandingID::week;
    case 2:
    case 3: return EntranceLandingID::focus;
    case 4:
    case 5: return EntranceLandingID::upcoming;
    default: return EntranceLandingID::calendar;
    }
}

bool isUsable(const QRectF &r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height())
        && r.width() >= 0 && r.height() >= 0;
}

EntranceLanding fromVariantMap(const QVariantMap &map)
{
    EntranceLanding landing;
    for (auto it = map.begin(); it != map.end(); ++it) {
        const auto id = fromName(it.key());
        if (!id || !it.value().canConvert<QRectF>())
            continue;
        const QRectF rect = it.value().toRectF();
        if (isUsable(rect))
            landing[*id] = rect;
    }
    return landing;
}

} // namespace EntranceLandingIDs
