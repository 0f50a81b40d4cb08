#pragma once

#include <simdjson.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lm {

/** A checked view of one JSON value; every wrong type throws Error naming the key's path. */
class JsonValue
{
public:
    JsonValue(simdjson::dom::element element, std::string path)
        : m_element(element), m_path(std::move(path))
    {
    }

    [[nodiscard]] const std::string &path() const { return m_path; }
    [[nodiscard]] simdjson::dom::element element() const { return m_element; }
    [[nodiscard]] bool isNull() const { return m_element.is_null(); }
    [[nodiscard]] bool isObject() const { return m_element.is_object(); }
    [[nodiscard]] bool isArray() const { return m_element.is_array(); }
    [[nodiscard]] bool isString() const { return m_element.is_string(); }
    [[nodiscard]] bool isNumber() const { return m_element.is_number(); }
    [[nodiscard]] bool isBool() const { return m_element.is_bool(); }

    [[nodiscard]] bool has(std::string_view key) const;
    [[nodiscard]] std::optional<JsonValue> find(std::string_view key) const;
    [[nodiscard]] JsonValue at(std::string_view key) const;
    [[nodiscard]] JsonValue object(std::string_view key) const;

    [[nodiscard]] double number() const;
    [[nodiscard]] int64_t integer() const;
    [[nodiscard]] std::string_view string() const;
    [[nodiscard]] bool boolean() const;
    [[nodiscard]] std::vector<JsonValue> items() const;
    [[nodiscard]] std::vector<std::pair<std::string_view, JsonValue>> fields() const;
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> stringEntries() const;

    [[nodiscard]] double number(std::string_view key) const { return at(key).number(); }
    [[nodiscard]] int64_t integer(std::string_view key) const { return at(key).integer(); }
    [[nodiscard]] std::string_view string(std::string_view key) const { return at(key).string(); }
    [[nodiscard]] double numberOr(std::string_view key, double fallback) const;
    [[nodiscard]] int64_t integerOr(std::string_view key, int64_t fallback) const;
    [[nodiscard]] bool booleanOr(std::string_view key, bool fallback) const;
    [[nodiscard]] std::string stringOr(std::string_view key, std::string_view fallback) const;

private:
    [[noreturn]] void fail(const std::string &what) const;

    simdjson::dom::element m_element;
    std::string m_path;
};

/** A parsed JSON file; the values it hands out live as long as it does. */
class JsonDocument
{
public:
    static JsonDocument fromFile(const std::string &path, std::size_t maximumBytes = 256u << 20);
    static JsonDocument fromText(std::string_view text, const std::string &name);

    [[nodiscard]] JsonValue root() const { return JsonValue(m_root, m_name); }

private:
    std::unique_ptr<simdjson::dom::parser> m_parser;
    simdjson::dom::element m_root;
    std::string m_name;
};

} // namespace lm
