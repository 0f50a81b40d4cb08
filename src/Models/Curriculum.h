#pragma once

#include "Models/ModelColor.h"

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <array>
#include <optional>

/** The curriculum a student follows; stored as its raw text. */
class Curriculum
{
public:
    enum Value { ib, igcse };

    constexpr Curriculum(Value value = ib) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    /** "ib" or "igcse" exactly; any other text gives nothing. */
    [[nodiscard]] static std::optional<Curriculum> fromRawValue(QStringView raw);
    [[nodiscard]] static constexpr std::array<Curriculum, 2> allCases() { return {ib, igcse}; }

    [[nodiscard]] QString rawValue() const;
    [[nodiscard]] QString id() const { return rawValue(); }
    /** Short label shown unchanged in every language. */
    [[nodiscard]] QString badge() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QString symbol() const;
    [[nodiscard]] ModelColor tint() const;

    /** The serialised form: the raw value as one JSON string. */
    [[nodiscard]] QJsonValue toJson() const { return rawValue(); }
    [[nodiscard]] static std::optional<Curriculum> fromJson(const QJsonValue &value);

private:
    Value m_value;
};

inline size_t qHash(Curriculum curriculum, size_t seed = 0)
{
    return qHash(curriculum.rawValue(), seed);
}
