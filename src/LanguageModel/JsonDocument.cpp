#include "LanguageModel/JsonDocument.h"

#include "LanguageModel/Error.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace lm {

void JsonValue::fail(const std::string &what) const
{
    throw Error(m_path + ": " + what);
}

bool JsonValue::has(std::string_view key) const
{
    return find(key).has_value();
}

std::optional<JsonValue> JsonValue::find(std::string_view key) const
{
    simdjson::dom::object object;
    if (m_element.get(object) != simdjson::SUCCESS)
        return std::nullopt;
    simdjson::dom::element child;
    if (object.at_key(key).get(child) != simdjson::SUCCESS)
        return std::nullopt;
    return JsonValue(child, m_path + "." + std::string(key));
}

JsonValue JsonValue::at(std::string_view key) const
{
    if (!isObject())
        fail("is not an object");
    auto child = find(key);
    if (!child)
        fail("lacks the key \"" + std::string(key) + "\"");
    return *child;
}

JsonValue JsonValue::object(std::string_view key) const
{
    JsonValue child = at(key);
    if (!child.isObject())
        child.fail("is not an object");
    return child;
}

double JsonValue::number() const
{
    double value;
    if (m_element.get(value) != simdjson::SUCCESS || !std::isfinite(value))
        fail("is not a number");
    return value;
}

int64_t JsonValue::integer() const
{
    int64_t value;
    if (m_element.get(value) == simdjson::SUCCESS)
        return value;
    uint64_t unsignedValue;
    if (m_element.get(unsignedValue) == simdjson::SUCCESS && unsignedValue <= uint64_t(INT64_MAX))
        return int64_t(unsignedValue);
    double d;
    if (m_element.get(d) == simdjson::SUCCESS && std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15)
        return int64_t(d);
    fail("is not an integer");
}

std::string_view JsonValue::string() const
{
    std::string_view value;
    if (m_element.get(value) != simdjson::SUCCESS)
        fail("is not a string");
    return value;
}

bool JsonValue::boolean() const
{
    bool value;
    if (m_element.get(value) != simdjson::SUCCESS)
        fail("is not a Boolean");
    return value;
}

std::vector<JsonValue> JsonValue::items() const
{
    simdjson::dom::array array;
    if (m_element.get(array) != simdjson::SUCCESS)
        fail("is not an array");
    std::vector<JsonValue> result;
    result.reserve(array.size());
    std::size_t i = 0;
    for (auto item : array)
        result.emplace_back(item, m_path + "[" + std::to_string(i++) + "]");
    return result;
}

std::vector<std::pair<std::string_view, JsonValue>> JsonValue::fields() const
{
    simdjson::dom::object object;
    if (m_element.get(object) != simdjson::SUCCESS)
        fail("is not an object");
    std::vector<std::pair<std::string_view, JsonValue>> result;
    for (auto field : object)
        result.emplace_back(field.key, JsonValue(field.value, m_path + "." + std::string(field.key)));
    return result;
}

std::vector<std::pair<std::string, std::string>> JsonValue::stringEntries() const
{
    std::vector<std::pair<std::string, std::string>> result;
    for (const auto &[key, value] : fields())
        result.emplace_back(std::string(key), std::string(value.string()));
    return result;
}

double JsonValue::numberOr(std::string_view key, double fallback) const
{
    auto child = find(key);
    return child && !child->isNull() ? child->number() : fallback;
}

int64_t JsonValue::integerOr(std::string_view key, int64_t fallback) const
{
    auto child = find(key);
    return child && !child->isNull() ? child->integer() : fallback;
}

bool JsonValue::booleanOr(std::string_view key, bool fallback) const
{
    auto child = find(key);
    return child && !child->isNull() ? child->boolean() : fallback;
}

std::string JsonValue::stringOr(std::string_view key, std::string_view fallback) const
{
    auto child = find(key);
    return std::string(child && !child->isNull() ? child->string() : fallback);
}

JsonDocument JsonDocument::fromFile(const std::string &path, std::size_t maximumBytes)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    const std::string name = std::filesystem::path(path).filename().string();
    if (ec)
        throw Error("cannot read " + name + ": " + ec.message());
    if (size > maximumBytes)
        throw Error(name + " is larger than " + std::to_string(maximumBytes) + " bytes");
    std::ifstream in(path, std::ios::binary);
    std::string text(size, '\0');
    if (!in.read(text.data(), std::streamsize(size)))
        throw Error("cannot read " + name);
    return fromText(text, name);
}

JsonDocument JsonDocument::fromText(std::string_view text, const std::string &name)
{
    JsonDocument document;
    document.m_name = name;
    document.m_parser = std::make_unique<simdjson::dom::parser>();
    if (document.m_parser->parse(text.data(), text.size(), true).get(document.m_root) != simdjson::SUCCESS)
        throw Error(name + " is not valid JSON");
    return document;
}

} // namespace lm
