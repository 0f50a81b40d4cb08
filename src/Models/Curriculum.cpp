#include "Models/Curriculum.h"

#include "Models/ModelText.h"

std::optional<Curriculum> Curriculum::fromRawValue(QStringView raw)
{
    if (raw == u"ib")
        return ib;
    if (raw == u"igcse")
        return igcse;
    return std::nullopt;
}

std::optional<Curriculum> Curriculum::fromJson(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return fromRawValue(value.toString());
}

QString Curriculum::rawValue() const
{
    return m_value == igcse ? QStringLiteral("igcse") : QStringLiteral("ib");
}

QString Curriculum::badge() const
{
    return m_value == igcse ? QStringLiteral("IGCSE") : QStringLiteral("IB");
}

QString Curriculum::title() const
{
    return m_value == igcse ? ModelText::text("IGCSE International Curriculum")
                            : ModelText::text("IB Diploma Programme");
}

QString Curriculum::subtitle() const
{
    return m_value == igcse ? ModelText::text("Core subjects and exam preparation")
                            : QStringLiteral("HL / SL / TOK / EE / CAS");
}

QString Curriculum::symbol() const
{
    return m_value == igcse ? QStringLiteral("book.closed.fill") : QStringLiteral("graduationcap.fill");
}

ModelColor Curriculum::tint() const
{
    return m_value == igcse ? ModelColors::green() : ModelColors::blue();
}
