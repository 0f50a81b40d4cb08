#pragma once

#include <QtCore/QVariantMap>
#include <QtGui/QColor>

/** A palette colour: one colour for the light appearance and one for the dark, chosen when drawn. */
struct TindrelDynamicColor
{
    QColor light;
    QColor dark;

    /** The dark colour only for the dark appearance; every other appearance draws the light one. */
    [[nodiscard]] QColor resolved(bool darkAppearance) const { return darkAppearance ? dark : light; }

    /** The pair as views read it: `{light, dark}`, resolved by the view's appearance. */
    [[nodiscard]] QVariantMap toVariantMap() const
    {
        return {{QStringLiteral("light"), light}, {QStringLiteral("dark"), dark}};
    }

    friend bool operator==(const TindrelDynamicColor &, const TindrelDynamicColor &) = default;
};
