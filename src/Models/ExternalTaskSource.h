#pragma once

#include <QtCore/QString>

#include <optional>

/** Where an imported record came from; stored as its raw text in `externalSourceRawValue`. */
class ExternalTaskSource
{
public:
    enum Value { manageBac };

    constexpr ExternalTaskSource(Value value = manageBac) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    /** "manageBac" exactly; absent and every other text read as no origin. */
    [[nodiscard]] static std::optional<ExternalTaskSource> fromRawValue(const std::optional<QString> &raw)
    {
        if (raw && *raw == u"manageBac")
            return ExternalTaskSource(manageBac);
        return std::nullopt;
    }
    [[nodiscard]] QString rawValue() const { return QStringLiteral("manageBac"); }
    [[nodiscard]] static std::optional<QString> rawValue(const std::optional<ExternalTaskSource> &source)
    {
        return source ? std::optional<QString>(source->rawValue()) : std::nullopt;
    }

private:
    Value m_value;
};
